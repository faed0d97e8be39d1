// SPDX-License-Identifier: MIT
// Cost of making the game's procedural art at start-up (every mesh, texture
// and sprite, from cold: the art caches what it makes, so one iteration is
// the whole start-up cost), and the peak memory of the process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "art/Art.hpp"

namespace {

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// The first call builds and caches everything: that is the start-up cost.
void BM_ArtWarmUpCold(benchmark::State& state) {
    for (auto _ : state) {
        treadfire::art::warm_up();
        benchmark::ClobberMemory();
    }
    state.counters["peak_MB"] = peak_mb();
}

}  // namespace

BENCHMARK(BM_ArtWarmUpCold)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
