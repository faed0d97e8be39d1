// SPDX-License-Identifier: MIT
// Audio clips, sources and the listener, headless (no device) and, where an
// OpenAL device opens (ALSOFT_DRIVERS=null), the voice pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// `seconds` of silence at 1 kHz: lengths are exact to the millisecond.
AudioClipPtr clip_of(double seconds, int channels = 1) {
    auto frames = static_cast<std::size_t>(std::lround(seconds * 1000));
    return AudioClip::from_int16("test", std::vector<std::int16_t>(frames * channels), channels,
                                 1000);
}

struct AudioTest : ::testing::Test {
    World world;
    AudioSystem& audio = world.add_system<AudioSystem>(world, AudioOutput::Silent);
    AudioSource& source_on(const char* name, AudioClipPtr clip) {
        return world.create(name).add_component<AudioSource>(std::move(clip));
    }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

}  // namespace

TEST(AudioClipTest, RefusesBadFormatsNamingTheFault) {
    struct Case {
        std::size_t samples;
        int channels, rate;
        const char* fault;
    } cases[] = {
        {100, 0, 44100, "channels must be 1 or 2 (0)"},
        {100, 3, 44100, "channels must be 1 or 2 (3)"},
        {100, 1, 0, "sample rate out of range (0 Hz"},
        {100, 1, 500000, "sample rate out of range (500000 Hz"},
        {101, 2, 44100, "sample count is not a whole number of stereo frames (101)"},
    };
    Log::set_capture(true);
    for (const Case& c : cases) {
        Log::clear_captured();
        EXPECT_EQ(
            AudioClip::from_int16("boom", std::vector<std::int16_t>(c.samples), c.channels, c.rate),
            nullptr);
        EXPECT_NE(Log::captured().find(std::string("audio clip \"boom\": ") + c.fault),
                  std::string::npos)
            << Log::captured();
    }
    Log::set_capture(false);
}

TEST(AudioClipTest, FloatSamplesAreClippedAndLengthCountsFrames) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> pcm = {0.0f, 1.0f, -1.0f, 2.0f, -7.0f, nan, 0.5f, -0.5f};
    AudioClipPtr c = AudioClip::from_float("f", pcm, 2, 8000);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples(),
              (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0, 16384, -16384}));
    EXPECT_EQ(c->frames(), 4u);
    EXPECT_DOUBLE_EQ(c->length(), 4.0 / 8000);
}

TEST_F(AudioTest, SourceStopsByItselfOnceItsClipHasPlayed) {
    AudioSource& once = source_on("once", clip_of(0.5));
    AudioSource& looping = source_on("loop", clip_of(0.3));
    looping.loop = true;
    once.play();
    looping.play();
    world.time().time_scale = 0.0f;  // progress runs on unscaled time
    frames(4);
    EXPECT_TRUE(once.is_playing());
    EXPECT_NEAR(once.time(), 0.4, 1e-6);
    frames(1);
    EXPECT_FALSE(once.is_playing());
    EXPECT_EQ(once.time(), 0.0);
    // The looping clip wrapped around: 0.5 s into a 0.3 s clip.
    EXPECT_TRUE(looping.is_playing());
    EXPECT_NEAR(looping.time(), 0.2, 1e-6);
    EXPECT_EQ(audio.playing_count(), 1u);
}

// A clip made before its samples: its length is known at once, its samples
// are taken once and only in the right number.
TEST(AudioClipTest, ClipToComeKnowsItsLengthAndTakesItsSamplesOnce) {
    auto clip = AudioClip::to_come("later", 1500, 2, 1000);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->ready());
    EXPECT_DOUBLE_EQ(clip->length(), 1.5);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_FALSE(clip->fill(std::vector<std::int16_t>(1500)));  // one channel's worth
    EXPECT_FALSE(clip->ready());
    EXPECT_TRUE(clip->fill(std::vector<std::int16_t>(3000, 7)));
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples().size(), 3000u);
    EXPECT_FALSE(clip->fill(std::vector<std::int16_t>(3000, 9)));  // only once
    EXPECT_EQ(clip->samples()[0], 7);
    EXPECT_EQ(AudioClip::to_come("bad", 10, 3, 1000), nullptr);
}

// Without a device nothing is heard, so a clip still to come keeps time by
// its length alone: a playlist waiting for its end picks the next song when
// it would have with the samples there.
TEST_F(AudioTest, ClipStillToComeKeepsTimeByItsLengthWithoutADevice) {
    auto& s = source_on("music", AudioClip::to_come("song", 1000, 2, 1000));
    s.play();
    frames(9);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.9, 1e-6);
    frames(2);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, PitchScalesProgress) {
    AudioSource& s = source_on("s", clip_of(1.0));
    s.pitch = 2.0f;
    s.play();
    frames(4);
    EXPECT_TRUE(s.is_playing());
    frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundAndResumesIt) {
    AudioSource& s = source_on("s", clip_of(0.5));
    s.play();
    s.play_one_shot(clip_of(0.3));
    audio.play_clip_at_point(clip_of(0.3), {1, 2, 3});
    frames(2);
    audio.set_paused(true);
    frames(20);
    // Held, not ended: the paused time does not count.
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    EXPECT_EQ(audio.playing_count(), 3u);
    // A sound started while paused waits as well.
    AudioSource& late = source_on("late", clip_of(0.1));
    late.play();
    frames(5);
    EXPECT_TRUE(late.is_playing());
    audio.set_paused(false);
    frames(1);
    EXPECT_EQ(audio.playing_count(), 1u);  // the late one and both 0.3 s shots ran out
    EXPECT_FALSE(late.is_playing());
    frames(1);
    EXPECT_TRUE(s.is_playing());
    frames(1);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(audio.playing_count(), 0u);
}

TEST_F(AudioTest, SourcePauseStopAndRestart) {
    AudioSource& s = source_on("s", clip_of(0.5));
    s.play();
    frames(2);
    s.pause();
    EXPECT_FALSE(s.is_playing());
    EXPECT_TRUE(s.is_paused());
    frames(10);
    s.unpause();
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    frames(1);
    s.play();  // restarts from the beginning
    frames(4);
    EXPECT_TRUE(s.is_playing());
    s.stop();
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(audio.playing_count(), 0u);
}

TEST_F(AudioTest, OneShotsPlayAlongsideAndEndWithTheirSource) {
    AudioSource& s = source_on("s", clip_of(1.0));
    s.play_one_shot(clip_of(0.2));
    EXPECT_FALSE(s.is_playing());  // one-shots are not the source's own clip
    EXPECT_EQ(audio.playing_count(), 1u);
    frames(2);
    EXPECT_EQ(audio.playing_count(), 0u);

    s.play();
    s.play_one_shot(clip_of(5.0));
    s.play_one_shot(clip_of(5.0));
    EXPECT_EQ(audio.playing_count(), 3u);
    s.stop();
    EXPECT_EQ(audio.playing_count(), 0u);

    // Destroying the object, or deactivating it, ends its sounds too.
    s.play();
    s.play_one_shot(clip_of(5.0));
    AudioSource& t = source_on("t", clip_of(5.0));
    t.play();
    t.game_object().set_active(false);
    EXPECT_FALSE(t.is_playing());
    world.destroy(&s.game_object());
    frames(1);
    EXPECT_EQ(audio.playing_count(), 0u);
}

TEST_F(AudioTest, InactiveOrEmptySourcesDoNotPlayAndPlayOnAwakeDoes) {
    AudioSource& none = source_on("none", nullptr);
    none.play();
    EXPECT_FALSE(none.is_playing());
    AudioSource& off = source_on("off", clip_of(1.0));
    off.set_enabled(false);
    off.play();
    off.play_one_shot(clip_of(1.0));
    EXPECT_EQ(audio.playing_count(), 0u);

    GameObject& o = world.create("awake");
    o.set_active(false);
    auto& awake = o.add_component<AudioSource>(clip_of(1.0));
    awake.play_on_awake = true;
    EXPECT_FALSE(awake.is_playing());
    o.set_active(true);
    EXPECT_TRUE(awake.is_playing());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndFollowsACameraTaggedObject) {
    audio.set_volume(1.5f);
    EXPECT_EQ(audio.volume(), 1.0f);
    audio.set_volume(-1.0f);
    EXPECT_EQ(audio.volume(), 0.0f);
    audio.set_volume(0.7f);
    audio.set_volume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio.volume(), 0.7f);

    EXPECT_EQ(audio.listener(), nullptr);
    GameObject& cam = world.create("Cameramy");
    cam.set_tag("MainCamera");
    EXPECT_EQ(audio.listener(), &cam);
    GameObject& other = world.create("other");
    audio.set_listener(&other);
    EXPECT_EQ(audio.listener(), &other);
    world.destroy(&other);
    frames(1);
    EXPECT_EQ(audio.listener(), &cam);
}

// ---------------------------------------------------------------- device

namespace {

struct AudioDeviceTest : ::testing::Test {
    static constexpr int voices = 4;
    World world;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        // Tests never play to the speakers; OpenAL reads this at its first open.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        world.set_headless(false);  // no drain wait at teardown
        audio = &world.add_system<AudioSystem>(world, AudioOutput::Device, voices);
        if (!audio->has_device()) GTEST_SKIP() << "no OpenAL device (try ALSOFT_DRIVERS=null)";
    }
    AudioSource& source(int priority) {
        auto& s = world.create("s").add_component<AudioSource>(long_clip);
        s.priority = priority;
        return s;
    }
    // Long enough never to end, on our clock or the device's, in a test.
    AudioClipPtr long_clip = clip_of(600.0);
};

}  // namespace

TEST_F(AudioDeviceTest, VoicesGoToTheMostImportantThenTheNewestSounds) {
    ASSERT_EQ(audio->voice_count(), voices);
    std::vector<AudioSource*> s;
    for (int p : {200, 100, 50, 100, 200, 10}) {
        s.push_back(&source(p));
        s.back()->play();
    }
    world.frame(0.02);
    EXPECT_EQ(audio->voiced_count(), voices);
    EXPECT_EQ(audio->playing_count(), 6u);
    // Priorities 10, 50 and both 100s win; both 200s play on without a voice.
    std::vector<bool> voiced;
    for (AudioSource* a : s) voiced.push_back(a->has_voice());
    EXPECT_EQ(voiced, (std::vector<bool>{false, true, true, true, false, true}));
    EXPECT_TRUE(s[0]->is_playing());

    // A newer sound of equal priority takes the oldest one's voice...
    AudioSource& newer = source(100);
    newer.play();
    world.frame(0.02);
    EXPECT_TRUE(newer.has_voice());
    EXPECT_FALSE(s[1]->has_voice());
    EXPECT_TRUE(s[3]->has_voice());
    // ...and a less important one takes none.
    AudioSource& weak = source(150);
    weak.play();
    world.frame(0.02);
    EXPECT_FALSE(weak.has_voice());

    // A freed voice goes to the best sound still waiting.
    s[5]->stop();
    world.frame(0.02);
    EXPECT_TRUE(s[1]->has_voice());
    EXPECT_NEAR(s[1]->time(), 0.08, 1e-6);  // it kept time while it had no voice
}

// Where it can be heard, a clip still to come waits at its start without a
// voice, and starts from there once its samples arrive (any thread may
// bring them).
TEST_F(AudioDeviceTest, ClipStillToComeStartsWhenItsSamplesArrive) {
    auto clip = AudioClip::to_come("song", 60000, 1, 1000);
    auto& s = world.create("music").add_component<AudioSource>(clip);
    s.play();
    for (int i = 0; i < 5; ++i) world.frame(0.02);
    EXPECT_TRUE(s.is_playing());
    EXPECT_FALSE(s.has_voice());
    EXPECT_EQ(s.time(), 0.0);
    ASSERT_TRUE(clip->fill(std::vector<std::int16_t>(60000)));
    world.frame(0.02);  // as a sound started just before this frame
    EXPECT_TRUE(s.has_voice());
    EXPECT_NEAR(s.time(), 0.02, 1e-6);
}

TEST_F(AudioDeviceTest, PausedSoundsKeepTheirVoiceAndClipsShareBuffers) {
    AudioSource& a = source(128);
    AudioSource& b = source(128);
    a.play();
    b.play();
    audio->set_paused(true);
    world.frame(0.02);
    EXPECT_EQ(audio->voiced_count(), 2);
    EXPECT_EQ(a.time(), 0.0);
    audio->set_paused(false);
    a.pause();
    world.frame(0.02);
    EXPECT_TRUE(a.has_voice());
    EXPECT_EQ(a.time(), 0.0);
    EXPECT_NEAR(b.time(), 0.02, 1e-6);
}
