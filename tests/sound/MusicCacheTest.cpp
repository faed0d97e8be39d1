// SPDX-License-Identifier: MIT
// Rendered tracks on disk: read back exactly, replaced by a new key, and a
// damaged or foreign file never taken for a track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "TestDirs.hpp"
#include "sound/MusicCache.hpp"

namespace {

using treadfire::sound::MusicCache;
namespace fs = std::filesystem;

// Stores generated tracks in a disk cache, loads them back and looks at the files left in the
// directory. A load names the track and key and also the frame count, channels and rate, and any
// disagreement with the file must give nullopt. The damage test edits the stored bytes directly
// through read_all and write_all, so it goes around the cache's own writer. The race test shares
// one cache between threads, and the environment test changes state of the whole process and has
// to put it back.
constexpr int kRate = 44100;

// Interleaved stereo, so 1000 frames give 2000 values. The seed shifts every value by 31: seed 1
// starts 31, 7950, and seed 2 starts 62, 7981. Tracks of different seeds therefore differ at every
// position, and a mix-up cannot go unseen.
std::vector<std::int16_t> samples(std::size_t frames, int seed) {
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>((i * 7919u + static_cast<unsigned>(seed) * 31u) % 65536);
    return out;
}

// A directory is listed in no fixed order, so the names are sorted to compare with a written-out
// list.
std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_all(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the next load. Truncation matters for the shortened cases, which would otherwise
    // keep the old tail.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(MusicCache, KeepsATrackAndDropsItsFileOfAnOldKey) {
    treadfire::testing::TestDir dir("music_cache_keep");
    MusicCache cache(dir.path() / "treadfire");
    std::string error;
    const auto a = samples(1000, 1), b = samples(1000, 2);
    ASSERT_TRUE(cache.store("forest", 0x11, a, 2, kRate, error)) << error;
    ASSERT_TRUE(cache.store("winter", 0x22, b, 2, kRate, error)) << error;
    EXPECT_EQ(cache.load("forest", 0x11, 1000, 2, kRate), a);
    EXPECT_EQ(cache.load("winter", 0x22, 1000, 2, kRate), b);

    // The song changed: a new key, and the old file goes; the other track's stays.
    ASSERT_TRUE(cache.store("forest", 0x33, b, 2, kRate, error)) << error;
    EXPECT_EQ(cache.load("forest", 0x11, 1000, 2, kRate), std::nullopt);
    EXPECT_EQ(cache.load("forest", 0x33, 1000, 2, kRate), b);
    // The whole listing is compared, so a leftover file of key 0x11 or a stray temporary would
    // fail here too.
    EXPECT_EQ(files_in(cache.dir()),
              (std::vector<std::string>{cache.path_for("forest", 0x33).filename().string(),
                                        cache.path_for("winter", 0x22).filename().string()}));

    // A checksum taken a part at a time, as a writer making the samples in
    // pieces takes it, is the one the file needs.
    std::uint64_t sum = MusicCache::checksum_start;
    // The 2000 samples go in as 777, 777 and 446, each sum starting the next call. The odd size
    // also cuts between the left and right sample of a frame.
    for (std::size_t at = 0; at < a.size(); at += 777)
        sum = MusicCache::checksum(
            sum, std::span(a).subspan(at, std::min<std::size_t>(777, a.size() - at)));
    ASSERT_TRUE(cache.store("menu", 0x44, a, 2, kRate, error, sum)) << error;
    EXPECT_EQ(cache.load("menu", 0x44, 1000, 2, kRate), a);
    // A sum passed in is not checked by store, which still reports success; the mismatch shows
    // only when load compares it with the samples.
    ASSERT_TRUE(cache.store("menu", 0x44, a, 2, kRate, error, sum + 1)) << error;
    EXPECT_EQ(cache.load("menu", 0x44, 1000, 2, kRate), std::nullopt);
}

TEST(MusicCache, DamagedOrForeignFilesReadAsMissing) {
    treadfire::testing::TestDir dir("music_cache_damage");
    MusicCache cache(dir.path());
    const auto good = samples(500, 3);
    std::string error;
    ASSERT_TRUE(cache.store("desert", 7, good, 2, kRate, error)) << error;
    const fs::path file = cache.path_for("desert", 7);
    // The intact bytes are kept in memory, so each case damages a fresh copy and not the result of
    // the case before.
    const std::string bytes = read_all(file);

    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut in the header", [](std::string s) { return s.substr(0, 20); }},
        {"one sample short", [](std::string s) { return s.substr(0, s.size() - 2); }},
        {"a byte too many", [](std::string s) { return s + "x"; }},
        {"a sample changed",
         [](std::string s) {
             // One flipped bit leaves the length as it was, so only the checksum can tell.
             s[s.size() / 2] ^= 0x10;
             return s;
         }},
        {"another format tag",
         [](std::string s) {
             s[0] = 'X';
             return s;
         }},
    };
    for (const Case& c : cases) {
        write_all(file, c.damage(bytes));
        EXPECT_EQ(cache.load("desert", 7, 500, 2, kRate), std::nullopt) << c.what;
    }
    // The intact bytes must load again, which shows that the misses above came from the damage
    // alone. The mismatched requests below also need a good file.
    write_all(file, bytes);
    EXPECT_EQ(cache.load("desert", 7, 500, 2, kRate), good);
    // Asked for something else than the file holds.
    EXPECT_EQ(cache.load("desert", 7, 499, 2, kRate), std::nullopt);
    // 1000 mono frames are as many samples as 500 stereo ones, so the size agrees and the channel
    // count itself has to be compared.
    EXPECT_EQ(cache.load("desert", 7, 1000, 1, kRate), std::nullopt);
    EXPECT_EQ(cache.load("desert", 7, 500, 2, 48000), std::nullopt);
    fs::rename(file, cache.path_for("desert", 8));  // a file under a name it does not match
    EXPECT_EQ(cache.load("desert", 8, 500, 2, kRate), std::nullopt);
}

// Several copies of the game storing the same track at once: the file that
// stays is one whole write, and no temporary file is left behind.
TEST(MusicCache, WritersAtTheSameTimeLeaveOneWholeFile) {
    treadfire::testing::TestDir dir("music_cache_race");
    MusicCache cache(dir.path());
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&cache, w] {
            // Each thread has its own error string, since store writes to it; the cache is the
            // only object they share.
            std::string error;
            for (int k = 0; k < 5; ++k)
                cache.store("forest", 9, samples(20000, w), 2, kRate, error);
        });
    // All 20 stores must be over before the load and the directory listing.
    for (auto& t : writers) t.join();
    auto got = cache.load("forest", 9, 20000, 2, kRate);
    ASSERT_TRUE(got.has_value());
    bool one_of_them = false;
    // Which writer comes last is not fixed, so any seed will do, but a file mixed from two writers
    // matches none of them.
    for (int w = 0; w < 4; ++w) one_of_them |= *got == samples(20000, w);
    EXPECT_TRUE(one_of_them);
    EXPECT_EQ(files_in(dir.path()),
              (std::vector<std::string>{cache.path_for("forest", 9).filename().string()}));
}

TEST(MusicCache, LivesInTheXdgCacheDirectory) {
    const char* old_xdg = std::getenv("XDG_CACHE_HOME");
    // Copied, because setenv may invalidate the text getenv points to. Later old_xdg is only
    // tested for null, which tells an unset variable from an empty one.
    const std::string saved = old_xdg ? old_xdg : "";
    ::setenv("XDG_CACHE_HOME", "/var/tmp/xdg", 1);
    EXPECT_EQ(MusicCache::default_dir(), fs::path("/var/tmp/xdg/treadfire"));
    ::setenv("XDG_CACHE_HOME", "relative/dir", 1);  // ignored, as the rules ask
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(MusicCache::default_dir(), fs::path(home) / ".cache/treadfire");
    }
    if (old_xdg)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

TEST(MusicCache, StoringWhereNothingCanBeWrittenSaysWhy) {
    treadfire::testing::TestDir dir("music_cache_blocked");
    fs::create_directories(dir.path());
    // A plain file stands where a parent directory is needed, so creating the cache directory
    // fails whatever rights the test runs with.
    write_all(dir.path() / "file", "not a directory");
    MusicCache cache(dir.path() / "file" / "treadfire");
    std::string error;
    EXPECT_FALSE(cache.store("forest", 1, samples(10, 1), 2, kRate, error));
    EXPECT_NE(error.find("creating"), std::string::npos) << error;
}
