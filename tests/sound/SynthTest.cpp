// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "TestDirs.hpp"
#include "sound/Arranger.hpp"
#include "sound/Biquad.hpp"
#include "sound/Envelope.hpp"
#include "sound/Instruments.hpp"
#include "sound/Oscillator.hpp"
#include "sound/Sequencer.hpp"
#include "sound/SongRender.hpp"
#include "sound/WavWriter.hpp"

namespace {

using namespace treadfire::sound;

// Tests the synthesizer from its parts up to a finished file: filter, envelope, oscillator and
// instruments first, then note patterns, whole renders and WAV output. The parts are judged by
// measuring the signal they give, through RMS, pitch or the share of high samples. Patterns are
// judged by the notes they leave in the sequencer, and renders by exact equality of samples.
// Sample counts in the tests follow from this rate, so 441 samples are 10 ms.
constexpr float rate = 44100.0f;

// RMS of a sine of `hz` after the filter, past its settling time.
float filtered_rms(Biquad f, float hz) {
    double sum = 0.0;
    // One second of tone, of which only the second half is summed. The filter is passed by value,
    // so every tone starts from the caller's untouched state.
    const int n = 44100;
    for (int i = 0; i < n; ++i) {
        const float y = f.process(std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate));
        if (i >= n / 2) sum += static_cast<double>(y) * y;
    }
    return static_cast<float>(std::sqrt(sum / (n / 2)));
}

TEST(Biquad, PassesAndStopsWhereItShould) {
    const float full_scale_rms = std::sqrt(0.5f);  // RMS of a full-scale sine
    struct Case {
        FilterMode mode;
        float pass_hz, stop_hz;
    };
    const Case cases[] = {
        {FilterMode::LowPass, 100.0f, 10000.0f},
        {FilterMode::HighPass, 10000.0f, 100.0f},
        {FilterMode::BandPass, 1000.0f, 10000.0f},
        {FilterMode::BandPass, 1000.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const Biquad f(c.mode, 1000.0f, c.mode == FilterMode::BandPass ? 2.0f : 0.707f);
        // The pass tone may be off by 12 percent, between about 0.62 and 0.79 for a full-scale RMS
        // of 0.707.
        EXPECT_NEAR(filtered_rms(f, c.pass_hz), full_scale_rms, full_scale_rms * 0.12f);
        EXPECT_LT(filtered_rms(f, c.stop_hz), full_scale_rms * 0.1f);  // at least 20 dB down
    }
}

TEST(Envelope, RisesHoldsAndReleasesToExactSilence) {
    Envelope env({0.01f, 0.05f, 0.5f, 0.1f}, 44100);
    env.gate_on();
    float top = 0.0f;
    // The attack of 0.01 s is 441 samples at 44100 Hz, so the peak must be reached within just
    // these calls.
    for (int i = 0; i < 441; ++i) top = std::max(top, env.next());
    EXPECT_FLOAT_EQ(top, 1.0f);
    // Half a second is well past the 0.05 s decay, so the level has settled at the sustain value
    // of 0.5.
    for (int i = 0; i < 22050; ++i) env.next();
    EXPECT_FLOAT_EQ(env.level(), 0.5f);
    env.gate_off();
    int n = 0;
    // The second condition ends the loop after a second if the envelope never reports done, so the
    // test fails instead of hanging.
    while (!env.done() && n < 44100) {
        env.next();
        ++n;
    }
    EXPECT_TRUE(env.done());
    EXPECT_EQ(env.next(), 0.0f);
    // The release of 0.1 s is 4410 samples; one more is allowed for rounding.
    EXPECT_LE(n, static_cast<int>(0.1f * rate) + 1);
}

// Period by autocorrelation over a steady part of the note.
float pitch_of(const std::vector<float>& s, std::size_t from, std::size_t len) {
    float best = 0.0f;
    int best_lag = 0;
    // Lags 40 to 999 cover about 1102 Hz down to 44 Hz. The caller must have from + len + 999
    // samples, since s[i + lag] is read without a check.
    for (int lag = 40; lag < 1000; ++lag) {
        double acc = 0.0;
        for (std::size_t i = from; i < from + len; ++i) acc += s[i] * s[i + lag];
        // Only a strictly better sum replaces the best, so the shorter of two equal lags stays.
        // For silence no lag wins and the result is 0.
        if (acc > best) {
            best = static_cast<float>(acc);
            best_lag = lag;
        }
    }
    return best_lag > 0 ? rate / static_cast<float>(best_lag) : 0.0f;
}

TEST(Instruments, PitchedVoicesPlayInTune) {
    namespace in = instruments;
    struct Case {
        const char* name;
        Instrument inst;
    };
    const Case cases[] = {
        {"bass", in::bass()},
        {"sub_bass", in::sub_bass()},
        {"lead_square", in::lead(Wave::Square, 0.25f, 4000.0f, 0.0f)},
        {"pluck", in::pluck()},
        {"pad", in::pad()},
        {"bell", in::bell(2.0f, 1.0f, 1.0f)},
        {"string_pluck", in::string_pluck()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceParams v;
        v.frequency = 220.0f;
        v.gate = 0.6f;
        // 2000 zeros follow the part given to render, whose span stops short of them. The last
        // rendered sample is therefore at size - 2001, which is the one checked below.
        std::vector<float> out(static_cast<std::size_t>((v.gate + c.inst.tail) * rate) + 2000,
                               0.0f);
        c.inst.render(v, std::span<float>(out.data(), out.size() - 2000));
        // Some voices add a sub-octave by design, so compare pitch classes:
        // any octave of 220 Hz is in tune, anything else is not.
        const float octaves = std::log2(pitch_of(out, 4410, 4410) / 220.0f);
        // 110 Hz gives -1 and 440 Hz gives 1, both whole. Whole lags cost little of the tolerance:
        // 220 Hz is found at lag 200, read as 220.5 Hz, an error of about 0.003 octave.
        EXPECT_NEAR(octaves, std::round(octaves), 0.015f);
        EXPECT_EQ(out[out.size() - 2001], 0.0f);  // ends at silence
    }
}

TEST(Oscillator, SquareDutyShapesTheWave) {
    for (float duty : {0.125f, 0.25f, 0.5f}) {
        Oscillator osc(Wave::Square, duty);
        osc.set_frequency(441.0f);  // exactly 100 samples a period
        int high = 0;
        // Counts the samples above zero over 100 periods; a duty of 0.125 should give about 1250
        // of the 10000.
        for (int i = 0; i < 10000; ++i) high += osc.next() > 0.0f;
        EXPECT_NEAR(high / 10000.0f, duty, 0.02f) << duty;
    }
}

TEST(Sequencer, ReadsNoteNames) {
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0},  {"G9", 127},
        {"H4", -1}, {"C", -1},  {"C#", -1},  {"c4", -1},  {"C44", -1},
    };
    // The number is (octave + 1) * 12 plus the place in the octave, so Bb2 is 3 * 12 + 10 = 46. A
    // name that is not understood, with a lower-case letter or no octave, gives -1.
    for (const auto& [name, midi] : cases) EXPECT_EQ(Sequencer::midi_of(name), midi) << name;
    EXPECT_NEAR(Sequencer::frequency_of(69), 440.0f, 1e-3f);
}

TEST(Sequencer, PatternsPlaceHoldsRestsAndHits) {
    Sequencer seq(120.0f);
    const int t = seq.add_track(instruments::pluck());
    // Four steps a bar = one beat each; the second bar has two steps of two
    // beats, and its '-' lengthens the E4 begun in the first bar.
    EXPECT_EQ(seq.pattern(t, 1, "C4 - . E4 | - G4", 2), 2);
    const auto& n = seq.notes(t);
    ASSERT_EQ(n.size(), 3u);
    // The pattern starts at bar 1, which is beat 4. C4 is held for 2 beats, the rest takes beat 6,
    // and E4 starts at 7 and lasts 1 + 2 = 3, which puts G4 at 10.
    EXPECT_DOUBLE_EQ(n[0].beat, 4.0);
    EXPECT_DOUBLE_EQ(n[0].beats, 2.0);
    // The last argument of pattern transposes: C4 is 60, raised by 2.
    EXPECT_EQ(n[0].midi, 62);
    EXPECT_DOUBLE_EQ(n[1].beat, 7.0);
    EXPECT_DOUBLE_EQ(n[1].beats, 3.0);
    EXPECT_DOUBLE_EQ(n[2].beat, 10.0);
    const int d = seq.add_track(instruments::kick());
    // The hits go from loud to soft as X, x, o; the dot is a rest and leaves no note.
    seq.pattern(d, 0, "X.xo");
    ASSERT_EQ(seq.notes(d).size(), 3u);
    EXPECT_GT(seq.notes(d)[0].velocity, seq.notes(d)[1].velocity);
    EXPECT_GT(seq.notes(d)[1].velocity, seq.notes(d)[2].velocity);
}

TEST(Sequencer, BadPatternsNameTheBarStepAndToken) {
    Sequencer seq(120.0f);
    const int t = seq.add_track(instruments::pluck());
    try {
        seq.pattern(t, 4, "C4 D4 | E4 H4");
        FAIL() << "no error";
    } catch (const PatternError& e) {
        // The bar is the start bar plus the place within the pattern, 4 + 1 = 5, while steps count
        // from 1, so H4 is step 2.
        EXPECT_STREQ(e.what(), "pattern bar 5 step 2: unknown token 'H4'");
    }
    EXPECT_THROW(seq.pattern(t, 0, "C4 ||"), PatternError);
    // Only one track was added, so 7 names none; that is reported with the same exception as a bad
    // token.
    EXPECT_THROW(seq.pattern(7, 0, "C4"), PatternError);
    EXPECT_THROW(Arranger::chord("C4 Q4"), PatternError);
}

TEST(Arranger, ArpeggiosClimbThroughOctaves) {
    Sequencer seq(120.0f);
    const int t = seq.add_track(instruments::pluck());
    Arranger a(seq);
    // A digit picks a chord note, and going past the chord climbs an octave. With three notes, 3
    // is the first one an octave up, 60 + 12 = 72, and 5 is the third, 67 + 12 = 79. Each chord
    // takes one bar, so the second begins at beat 4.
    a.arpeggiate(t, 0, {Arranger::chord("C4 E4 G4"), Arranger::chord("A3 C4 E4")}, "0 3 - 5");
    const auto& n = seq.notes(t);
    ASSERT_EQ(n.size(), 6u);
    EXPECT_EQ(n[0].midi, 60);
    EXPECT_EQ(n[1].midi, 72);
    EXPECT_DOUBLE_EQ(n[1].beats, 2.0);
    EXPECT_EQ(n[2].midi, 79);
    EXPECT_EQ(n[3].midi, 57);
    EXPECT_DOUBLE_EQ(n[3].beat, 4.0);
}

TEST(Sequencer, RendersTheSameForTheSameSeed) {
    // Everything but the seed is fixed, so any difference between two results comes from the seed.
    auto make = [](std::uint64_t seed) {
        Sequencer seq(140.0f);
        const int k = seq.add_track(instruments::kick());
        const int h = seq.add_track(instruments::hat(false), {.gain = 0.5f, .pan = 0.5f});
        const int b = seq.add_track(instruments::bass(), {.reverb_send = 0.3f, .ducked = true});
        seq.pattern(k, 0, "X...X...X...X...");
        seq.pattern(h, 0, "..x...x...x...x.");
        seq.pattern(b, 0, "E2 - E3 . E2 - G2 .");
        seq.set_duck(k, 0.5f, 0.2f);
        return seq.render(2, seed);
    };
    const PcmBuffer a = make(5), b = make(5), c = make(6);
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);  // the hats' noise follows the seed
    // The finished mix peaks at 0.89, a little under full scale.
    EXPECT_NEAR(a.peak(), 0.89f, 1e-4f);
}

// A render cut into pieces of any size gives the bytes of a whole one: the
// echo, room and duck carry over between pieces, and so do the finishing
// passes over the mix.
TEST(SongRender, AnyCutGivesTheWholeRendersSamples) {
    Sequencer seq(150.0f);
    const int k = seq.add_track(instruments::kick());
    const int h = seq.add_track(instruments::hat(false), {.gain = 0.5f, .pan = 0.5f});
    const int b = seq.add_track(instruments::bass(),
                                {.delay_send = 0.4f, .reverb_send = 0.3f, .ducked = true});
    seq.pattern(k, 0, "X...X...X...X...");
    seq.pattern(h, 0, "..x...x...x...x.|x.x.x.x.x.x.x.x.");
    seq.pattern(b, 0, "E2 - E3 . E2 - G2 .|. . A2 - - - . .");
    seq.set_duck(k, 0.5f, 0.2f);
    seq.set_delay(0.75f, 0.4f);
    const PcmBuffer whole = seq.render(2, 3);
    ASSERT_FALSE(whole.samples.empty());
    // From one frame at a time to the whole song in one piece; 37 makes cuts fall at places
    // unrelated to beats or round block sizes.
    for (std::size_t work : {std::size_t{1}, std::size_t{37}, std::size_t{4096}, whole.frames()}) {
        SongRender r(seq, 2, 3);
        // Starts at 1 because the step that finishes returns true and is not counted by the loop.
        int steps = 1;
        while (!r.step(work)) ++steps;
        const PcmBuffer cut = r.take();
        EXPECT_EQ(cut.channels, 2);
        EXPECT_EQ(cut.samples, whole.samples) << work << " frames a piece, " << steps << " pieces";
        EXPECT_TRUE(r.take().samples.empty()) << "a render hands its song over once";
    }
}

TEST(WavWriter, WritesAReadableHeaderAndSamples) {
    PcmBuffer pcm;
    pcm.channels = 2;
    // Two frames of two channels, with both extremes of the range among them. The rate keeps its
    // default, which the header check below expects to be 44100.
    pcm.samples = {0.0f, 1.0f, -1.0f, 0.5f};
    // A folder of this process's own: test runs side by side must not share the file.
    const treadfire::testing::TestDir dir("wav_writer");
    std::filesystem::create_directories(dir.path());
    const auto path = dir.path() / "test.wav";
    std::string error;
    ASSERT_TRUE(write_wav(path.string(), pcm, error)) << error;
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), {});
    std::filesystem::remove(path);
    // A 44-byte header and four samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    // WAV fields are little-endian, so they are put together byte by byte and the result does not
    // depend on the machine.
    auto u16 = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) |
               (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 44100u);  // rate
    EXPECT_EQ(u32(40), 8u);      // data bytes
    EXPECT_EQ(u16(46), 32767);   // second sample, +1.0
    // -1.0 is stored as -32767, the mirror of +1.0, and u16 reads it without a sign as 32769.
    EXPECT_EQ(u16(48), 0x10000 - 32767);

    // A path that cannot be opened must come back as false with the path in the message, not as an
    // exception.
    EXPECT_FALSE(write_wav("/nonexistent-dir/x.wav", pcm, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos) << error;
    // The channel count is changed on an otherwise good buffer, so the refusal can only come from
    // it.
    pcm.channels = 3;
    EXPECT_FALSE(write_wav(path.string(), pcm, error));
    EXPECT_NE(error.find("3 channels"), std::string::npos) << error;
}

}  // namespace
