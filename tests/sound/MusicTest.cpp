// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <iterator>
#include <vector>

#include "sound/Instruments.hpp"
#include "sound/Music.hpp"
#include "sound/MusicRender.hpp"
#include "sound/Sequencer.hpp"

namespace {

using namespace treadfire::sound;

// Every track rendered twice, in parallel, once for the whole test binary:
// whole, then a piece at a time with pieces of another size for each track.
struct Renders {
    // Both are indexed by track number, so first[i] and second[i] are the same song rendered in
    // the two ways.
    std::vector<PcmBuffer> first, second;
};
// The piece size follows the track number modulo 4, so track 1 and track 5 both use 4096. step
// returns true once the render is finished, and only then is the buffer taken.
PcmBuffer in_pieces(int index) {
    static constexpr std::size_t sizes[] = {997, 4096, 65536, 300000};
    MusicRender r(index);
    while (!r.step(sizes[static_cast<std::size_t>(index) % std::size(sizes)])) {
    }
    return r.take();
}
const Renders& renders() {
    // A local static is built once, on the first call, even if threads meet here. The jobs must
    // not call renders() themselves, or they would wait for the value being built.
    static const Renders r = [] {
        // std::launch::async gives the jobs threads of their own; a deferred job would run only
        // inside get(), one after another.
        std::vector<std::future<PcmBuffer>> jobs;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < music_track_count; ++i)
                jobs.push_back(std::async(std::launch::async, [i, pass] {
                    return pass == 0 ? music_track(i) : in_pieces(i);
                }));
        Renders out;
        // Jobs were queued pass by pass, so with N tracks job k is the whole render of track k and
        // job N + k the one in pieces. Collecting in that order keeps the indexes right whichever
        // job ends first.
        for (int k = 0; k < static_cast<int>(jobs.size()); ++k)
            (k < music_track_count ? out.first : out.second).push_back(jobs[k].get());
        return out;
    }();
    return r;
}

float window_rms(const PcmBuffer& pcm, double from_s, double to_s) {
    // The time is cut to whole frames before doubling, so a window starts on a left sample: 0.002
    // s at 44100 Hz is 88 frames, index 176.
    const auto a = static_cast<std::size_t>(from_s * pcm.sample_rate) * 2;
    const auto b =
        std::min(pcm.samples.size(), static_cast<std::size_t>(to_s * pcm.sample_rate) * 2);
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    // An empty window, or one starting past the end, counts as silence and avoids dividing by
    // zero.
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

TEST(Music, TracksAreStereoMinuteLongAndLoopFriendly) {
    for (int i = 0; i < music_track_count; ++i) {
        const PcmBuffer& pcm = renders().first[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(music_track_name(i)));
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_EQ(pcm.sample_rate, 44100);
        // Known from the song data alone, so a playlist can time a track
        // that was never rendered.
        EXPECT_EQ(pcm.frames(), music_track_frames(i));
        EXPECT_GE(pcm.seconds(), 60.0);
        EXPECT_LE(pcm.seconds(), 120.0);
        EXPECT_LE(pcm.peak(), 1.0f);
        const double len = pcm.seconds();
        // Loud through the middle, silent at the seams, so it can follow
        // itself or another track without a click.
        EXPECT_GT(window_rms(pcm, len * 0.4, len * 0.6), 0.1f);
        // Samples are interleaved, so these four are the left and right of the first and of the
        // last frame.
        EXPECT_EQ(pcm.samples[0], 0.0f);
        EXPECT_EQ(pcm.samples[1], 0.0f);
        EXPECT_EQ(pcm.samples[pcm.samples.size() - 1], 0.0f);
        EXPECT_EQ(pcm.samples[pcm.samples.size() - 2], 0.0f);
        EXPECT_LT(window_rms(pcm, len - 0.1, len), 0.01f);
        EXPECT_LT(window_rms(pcm, 0.0, 0.002), 0.01f);
    }
}

// The pieces keep the bytes, and with them the cache keys, of whole renders.
TEST(Music, TracksAreDeterministicInPiecesAndDistinct) {
    for (int i = 0; i < music_track_count; ++i) {
        // Exact equality of floats is meant here: a tolerance would let through changes that alter
        // the stored bytes.
        EXPECT_EQ(renders().first[static_cast<std::size_t>(i)].samples,
                  renders().second[static_cast<std::size_t>(i)].samples)
            << music_track_name(i);
        for (int j = i + 1; j < music_track_count; ++j)
            EXPECT_NE(music_track_name(i), music_track_name(j));
    }
}

TEST(Music, OutOfRangeIsEmpty) {
    EXPECT_TRUE(music_track(-1).samples.empty());
    // The first index past the end. step must report the end at once, or a loop like the one in
    // in_pieces would never finish.
    MusicRender none(music_track_count);
    EXPECT_TRUE(none.step(1));
    EXPECT_TRUE(none.take().samples.empty());
    EXPECT_TRUE(music_track(music_track_count).samples.empty());
    EXPECT_EQ(music_track_name(music_track_count), "");
    EXPECT_EQ(music_track_frames(music_track_count), 0u);
    EXPECT_EQ(music_track_key(-1), 0u);
}

TEST(Music, KeysAreStableAndTellTracksApart) {
    for (int i = 0; i < music_track_count; ++i) {
        // Zero is the key of an index out of range, so no real track may have it.
        EXPECT_NE(music_track_key(i), 0u);
        EXPECT_EQ(music_track_key(i), music_track_key(i));
        for (int j = i + 1; j < music_track_count; ++j)
            EXPECT_NE(music_track_key(i), music_track_key(j));
    }
}

TEST(Music, RenderGivesUpWhenStopped) {
    // The flag is already set when the render starts, and the result is an empty buffer, not a
    // part of the song.
    std::atomic<bool> stop{true};
    EXPECT_TRUE(music_track(0, &stop).samples.empty());
}

// A cached track is only right while everything its render reads is the
// same: any change below must give another key.
TEST(Music, SongKeyFollowsWhatTheRenderUses) {
    // Builds a new sequencer from the five settings under test; length and seed are arguments of
    // fingerprint instead.
    auto song = [](float velocity, float cutoff, float bpm, float gain, float delay) {
        Sequencer seq(bpm);
        const int lead = seq.add_track(instruments::pluck(cutoff), {.gain = gain});
        seq.pattern(lead, 0, "C4 E4 G4 C5");
        seq.note(lead, 2.0, 1.0, 64, velocity);
        seq.set_delay(delay, 0.3f);
        return seq;
    };
    const std::uint64_t base = song(1.0f, 3500.0f, 120.0f, 0.5f, 0.75f).fingerprint(2, 1);
    // The same song built a second time must give the same key, so nothing that differs between
    // two objects, such as an address, may enter it.
    EXPECT_EQ(song(1.0f, 3500.0f, 120.0f, 0.5f, 0.75f).fingerprint(2, 1), base);
    struct Case {
        const char* change;
        std::uint64_t key;
    } cases[] = {
        {"a note's velocity", song(0.9f, 3500.0f, 120.0f, 0.5f, 0.75f).fingerprint(2, 1)},
        {"an instrument setting", song(1.0f, 3000.0f, 120.0f, 0.5f, 0.75f).fingerprint(2, 1)},
        {"the tempo", song(1.0f, 3500.0f, 121.0f, 0.5f, 0.75f).fingerprint(2, 1)},
        {"a track's gain", song(1.0f, 3500.0f, 120.0f, 0.4f, 0.75f).fingerprint(2, 1)},
        {"the echo", song(1.0f, 3500.0f, 120.0f, 0.5f, 0.5f).fingerprint(2, 1)},
        {"the length", song(1.0f, 3500.0f, 120.0f, 0.5f, 0.75f).fingerprint(3, 1)},
        {"the seed", song(1.0f, 3500.0f, 120.0f, 0.5f, 0.75f).fingerprint(2, 2)},
    };
    // Each case changes one input and keeps the rest, so a failure names the input the key does
    // not follow.
    for (const Case& c : cases) EXPECT_NE(c.key, base) << c.change;
}

}  // namespace
