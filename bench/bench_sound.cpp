// SPDX-License-Identifier: MIT
// Cost of making the game's sound: every effect (the sound bank at start-up),
// each music track, and reading a track back from the music cache instead.
// With --dump=DIR it also writes every sound as a WAV file there, for
// listening and spectrograms, before timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "sound/Music.hpp"
#include "sound/MusicCache.hpp"
#include "sound/SoundBank.hpp"
#include "sound/WavWriter.hpp"

namespace {

using namespace treadfire::sound;

void BM_SoundBank(benchmark::State& state) {
    for (auto _ : state) {
        // Built afresh in every iteration, so the time covers the bank's construction and
        // destruction. Passing one effect's sample pointer to DoNotOptimize keeps the result in
        // use.
        SoundBank bank;
        benchmark::DoNotOptimize(bank.get(Effect::Shot).samples.data());
    }
}
BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond);

void BM_Effect(benchmark::State& state) {
    // The benchmark argument is the effect's number, so this relies on the Effect values running
    // from 0 to effect_count - 1 without gaps. dump() relies on the same.
    const auto e = static_cast<Effect>(state.range(0));
    state.SetLabel(std::string(effect_name(e)));
    for (auto _ : state) {
        PcmBuffer pcm = SoundBank::make(e);
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
// DenseRange includes both ends, hence the - 1.
BENCHMARK(BM_Effect)
    ->DenseRange(0, static_cast<int>(effect_count) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(std::string(music_track_name(index)));
    for (auto _ : state) {
        PcmBuffer pcm = music_track(index);
        benchmark::DoNotOptimize(pcm.samples.data());
        // A plain counter overwritten by each iteration: the report shows the last buffer's
        // seconds(), not time spent.
        state.counters["seconds"] = pcm.seconds();
    }
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, music_track_count - 1)->Unit(benchmark::kMillisecond);

// What a run that can hear music pays for a track once the cache holds it.
void BM_MusicTrackFromCache(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(std::string(music_track_name(index)));
    // The process id keeps simultaneous runs apart, so the remove_all at the end can't delete a
    // directory another run is still reading.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("treadfire_bench_cache_" + std::to_string(::getpid()));
    MusicCache cache(dir);
    // Rendering, converting to 16 bits and storing all happen before the loop, so only the loads
    // are timed.
    const PcmBuffer pcm = music_track(index);
    const auto samples = engine::AudioClip::to_int16(pcm.samples);
    std::string error;
    if (!cache.store(music_track_name(index), 1, samples, pcm.channels, pcm.sample_rate, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Name, the 1, channels and rate repeat what store() was given; change both calls
        // together.
        auto got =
            cache.load(music_track_name(index), 1, pcm.frames(), pcm.channels, pcm.sample_rate);
        benchmark::DoNotOptimize(got);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MusicTrackFromCache)
    ->DenseRange(0, music_track_count - 1)
    ->Unit(benchmark::kMillisecond);

// Writes every effect and track into `dir`, which it doesn't create. A failed file is reported and
// the rest are still tried; the result is false if any failed.
bool dump(const std::string& dir) {
    std::string error;
    bool ok = true;
    for (std::size_t i = 0; i < effect_count; ++i) {
        const auto e = static_cast<Effect>(i);
        const std::string path = dir + "/" + std::string(effect_name(e)) + ".wav";
        if (!write_wav(path, SoundBank::make(e), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
    }
    for (int i = 0; i < music_track_count; ++i) {
        // The music_ prefix stops a track from overwriting an effect of the same name.
        const std::string path = dir + "/music_" + std::string(music_track_name(i)) + ".wav";
        if (!write_wav(path, music_track(i), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // 7 is the length of "--dump=", so "--dump=out" passes "out" to dump(). A failed dump
        // exits before any timing.
        if (std::strncmp(argv[i], "--dump=", 7) == 0) {
            if (!dump(argv[i] + 7)) return 1;
            std::printf("wrote the sounds to %s\n", argv[i] + 7);
        }
    }
    // Initialize leaves flags it doesn't know in argv. There is no ReportUnrecognizedArguments
    // check here, as it would reject --dump.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
