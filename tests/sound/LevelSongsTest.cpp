// SPDX-License-Identifier: MIT
// Level music. A headless level gets its song without waiting before its
// first frame, and without a device to hear it nothing is synthesised: the
// playlist starts empty and takes the map's own track, its length known from
// the song data, when it first picks one. Where it can be heard, a track is
// rendered once and then read from the music cache.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "level/MusicManagerS.hpp"
#include "sound/Fingerprint.hpp"
#include "sound/LevelSongs.hpp"
#include "sound/Music.hpp"
#include "sound/MusicCache.hpp"

namespace {

namespace sound = treadfire::sound;
constexpr int kWinter = 1;

std::uint64_t hash_of(const std::vector<std::int16_t>& s) {
    return sound::fingerprint_bytes(sound::fingerprint_seed, s.data(), s.size() * 2);
}

// In a child process (so that this run's one-per-process music state starts
// fresh), with a sound device and the cache in `cache_home`: the winter
// track as a level would hear it. Returns the hash of its samples, 0 when
// it could not be had, 1 when no device opens here.
std::uint64_t winter_heard_by_a_fresh_run(const std::filesystem::path& cache_home) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::setenv("XDG_CACHE_HOME", cache_home.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::uint64_t result = 0;
        {
            engine::World w;
            w.set_headless(false);  // no wait for sounds at the end
            auto& audio = w.add_system<engine::AudioSystem>(w, engine::AudioOutput::Device);
            if (!audio.has_device()) {
                result = 1;
            } else if (auto clip = treadfire::content::wait_for_song(w, kWinter);
                       clip && clip->ready()) {
                result = hash_of(clip->samples());
            }
            (void)!::write(out[1], &result, sizeof result);
        }
        ::_exit(0);  // leaves the music worker and the rest of this process as they are
    }
    ::close(out[1]);
    std::uint64_t result = 0;
    if (::read(out[0], &result, sizeof result) != sizeof result) result = 0;
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result;
}

// In a child process, with a sound device and the cache in `home`: a run of
// the game that opens on `scene` (the bot playing it), until the first track
// is kept. Returns that track's name ("" when none came, "-" when no device
// opens here).
std::string first_track_kept(const std::string& scene, const std::filesystem::path& home) {
    int out[2];
    if (::pipe(out) != 0) return "";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(1);  // the bot's result lines
        ::setenv("XDG_CACHE_HOME", home.c_str(), 1);
        ::setenv("TREADFIRE_AUDIO", "device", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::string name;
        engine::Options o;
        o.headless = true;
        o.scene = scene;
        o.data_dir = (home / "data").string();
        engine::App app(o, treadfire::game_hooks({.autoplay = true}));
        std::string error;
        const auto cache = home / "treadfire";
        if (!app.start(error)) {
            name = "start: " + error;
        } else if (auto* audio = app.world().system<engine::AudioSystem>();
                   !audio || !audio->has_device()) {
            name = "-";
        }
        // Frames while there are any (a level's first song waits in one),
        // then the worker alone; the bound is only against a hang.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (name.empty() && std::chrono::steady_clock::now() < give_up) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(cache, ec))
                if (e.path().extension() == ".pcm") name = e.path().filename().string();
            if (!name.empty()) break;
            if (!app.should_stop())
                app.step();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // "music_NAME_KEY.pcm"
        if (name.rfind("music_", 0) == 0) name = name.substr(6, name.find('_', 6) - 6);
        (void)!::write(out[1], name.data(), name.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string name;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        name.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return name;
}

}  // namespace

TEST(LevelSongs, HeadlessLevelTakesTheMapsTrackAtTheFirstPickUnrendered) {
    engine::Options o;
    o.headless = true;
    o.scene = "forest_02";  // its map plays track 1
    treadfire::testing::TestDir dir("level_songs");
    o.data_dir = dir.string();
    engine::App app(o, treadfire::game_hooks({.autoplay = true}));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    auto& w = app.world();
    while (!w.scene_started() && !app.should_stop()) app.step();
    auto* playlist = w.find_object_of_type<treadfire::MusicManagerS>();
    ASSERT_NE(playlist, nullptr);
    EXPECT_TRUE(playlist->songs.empty());
    EXPECT_TRUE(playlist->later_songs);

    ::testing::internal::CaptureStdout();  // the bot's result line
    for (int i = 0; i < 20 * 60 && playlist->songs.empty() && !app.should_stop(); ++i) app.step();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(playlist->songs.size(), 1u);
    const auto& song = playlist->songs[0];
    EXPECT_EQ(song->name(), "music_winter");
    EXPECT_FALSE(playlist->later_songs);
    auto* source = playlist->game_object().get_component<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, song);
    // Nobody hears it, so it was never made; its length still times the playlist.
    EXPECT_FALSE(song->ready());
    EXPECT_EQ(song->frames(), sound::music_track_frames(kWinter));
}

// The first run that can hear a track renders it and keeps it; later runs
// take what the cache holds; a damaged file is rendered anew.
TEST(LevelSongs, ATrackIsRenderedOnceThenReadFromTheCache) {
    treadfire::testing::TestDir dir("level_songs_cache");
    const sound::MusicCache cache(dir.path() / "treadfire");
    const std::uint64_t key = sound::music_track_key(kWinter);
    const std::size_t frames = sound::music_track_frames(kWinter);

    const std::uint64_t rendered = winter_heard_by_a_fresh_run(dir.path());
    if (rendered == 1) GTEST_SKIP() << "no OpenAL device (try ALSOFT_DRIVERS=null)";
    ASSERT_NE(rendered, 0u);
    auto kept = cache.load("winter", key, frames, 2, sound::sample_rate);
    ASSERT_TRUE(kept.has_value());
    // The cache keeps the render as made; a run hears it at the music's level.
    EXPECT_EQ(hash_of(treadfire::content::at_music_level(*kept)), rendered);
    EXPECT_NE(hash_of(*kept), rendered);

    // What the cache holds is what a run hears (here a stand-in, to tell a
    // read from a render).
    std::vector<std::int16_t> planted(frames * 2, 123);
    std::string error;
    ASSERT_TRUE(cache.store("winter", key, planted, 2, sound::sample_rate, error)) << error;
    EXPECT_EQ(winter_heard_by_a_fresh_run(dir.path()),
              hash_of(treadfire::content::at_music_level(planted)));

    // A damaged file is not played; the track is rendered and kept again.
    const auto file = cache.path_for("winter", key);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1000);
        f.put('\x55');
    }
    EXPECT_EQ(winter_heard_by_a_fresh_run(dir.path()), rendered);
    kept = cache.load("winter", key, frames, 2, sound::sample_rate);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(hash_of(treadfire::content::at_music_level(*kept)), rendered);
}

// The track the first scene plays is made before the others: the menu's for
// a run that opens on the consent screen, the map's own for a level.
TEST(LevelSongs, TheFirstScenesTrackIsMadeFirst) {
    const struct {
        const char* scene;
        const char* track;
    } cases[] = {{"GDPR", "menu"}, {"forest_02", "winter"}};
    for (const auto& c : cases) {
        treadfire::testing::TestDir dir(std::string("first_track_") + c.scene);
        const std::string got = first_track_kept(c.scene, dir.path());
        if (got == "-") GTEST_SKIP() << "no OpenAL device (try ALSOFT_DRIVERS=null)";
        EXPECT_EQ(got, c.track) << c.scene;
    }
}
