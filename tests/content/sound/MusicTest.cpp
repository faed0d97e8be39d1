/*
 * Renders each music track twice and checks the sample buffers for format, length, loudness,
 * silent ends and repeatability. The renders are made on the first call of a shared accessor and
 * kept, so whichever test runs first pays for them and the others only read. The format test
 * measures loudness over time windows of the first pass, and the determinism test compares the two
 * passes sample by sample. The out-of-range test calls the renderer directly and needs no shared
 * data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <vector>

#include "content/sound/Music.hpp"

namespace {

using namespace treadfire::sound;

// Every track rendered twice, in parallel, once for the whole test binary.
struct Renders {
    // Both are indexed by track number, so first[i] and second[i] are two renders of the same
    // track.
    std::vector<PcmBuffer> first, second;
};
const Renders& renders() {
    // A function-local static is initialised once, on the first call, and later calls return the
    // same buffers.
    static const Renders r = [] {
        std::vector<std::future<PcmBuffer>> jobs;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < music_track_count; ++i)
                jobs.push_back(std::async(std::launch::async, [i] { return music_track(i); }));
        Renders out;
        // Results are collected in the order the jobs were queued, whichever finishes first. With
        // 3 tracks, jobs 0 to 2 fill the first pass and jobs 3 to 5 the second.
        for (int k = 0; k < static_cast<int>(jobs.size()); ++k)
            (k < music_track_count ? out.first : out.second).push_back(jobs[k].get());
        return out;
    }();
    return r;
}

// Root mean square over both channels together. The factor 2 turns frames into interleaved stereo
// samples: 0.002 s at 44100 Hz is 88 whole frames, so 176 samples. The end is clamped to the
// buffer, and an empty window gives 0.
float window_rms(const PcmBuffer& pcm, double from_s, double to_s) {
    const auto a = static_cast<std::size_t>(from_s * pcm.sample_rate) * 2;
    const auto b =
        std::min(pcm.samples.size(), static_cast<std::size_t>(to_s * pcm.sample_rate) * 2);
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

TEST(Music, TracksAreStereoMinuteLongAndLoopFriendly) {
    for (int i = 0; i < music_track_count; ++i) {
        const PcmBuffer& pcm = renders().first[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(music_track_name(i)));
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_EQ(pcm.sample_rate, 44100);
        EXPECT_GE(pcm.seconds(), 60.0);
        EXPECT_LE(pcm.seconds(), 120.0);
        EXPECT_LE(pcm.peak(), 1.0f);
        const double len = pcm.seconds();
        // Loud through the middle, silent at the seams, so it can follow
        // itself or another track without a click.
        EXPECT_GT(window_rms(pcm, len * 0.4, len * 0.6), 0.1f);
        EXPECT_EQ(pcm.samples[0], 0.0f);
        EXPECT_EQ(pcm.samples[1], 0.0f);
        EXPECT_EQ(pcm.samples[pcm.samples.size() - 1], 0.0f);
        EXPECT_EQ(pcm.samples[pcm.samples.size() - 2], 0.0f);
        // The tail must stay quiet for 0.1 s, the opening for only 2 ms, so a track may begin
        // almost at once but has to fade out.
        EXPECT_LT(window_rms(pcm, len - 0.1, len), 0.01f);
        EXPECT_LT(window_rms(pcm, 0.0, 0.002), 0.01f);
    }
}

TEST(Music, TracksAreDeterministicAndDistinct) {
    for (int i = 0; i < music_track_count; ++i) {
        EXPECT_EQ(renders().first[static_cast<std::size_t>(i)].samples,
                  renders().second[static_cast<std::size_t>(i)].samples)
            << music_track_name(i);
        // Distinctness is checked on the names, pair by pair, not on the samples.
        for (int j = i + 1; j < music_track_count; ++j)
            EXPECT_NE(music_track_name(i), music_track_name(j));
    }
}

TEST(Music, OutOfRangeIsEmpty) {
    // Valid indices run from 0 to music_track_count - 1, so these are the nearest ones outside on
    // either side.
    EXPECT_TRUE(music_track(-1).samples.empty());
    EXPECT_TRUE(music_track(music_track_count).samples.empty());
    EXPECT_EQ(music_track_name(music_track_count), "");
}

}  // namespace
