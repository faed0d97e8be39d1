// SPDX-License-Identifier: MIT
// What recording costs a frame: the bot plays the first 40 s of winter_21
// with the recording on and with it off, one after the other in each
// iteration, so both share whatever the machine is doing. "ratio" is the
// main thread's CPU time with the recording over without (the aim is under
// 1.02); "bytes_per_min" is the size of the replay written.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameRegistry.hpp"
#include "engine/app/App.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/StateCheck.hpp"

namespace {

constexpr int kFrames = 40 * 60;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds of the frames alone (not the start-up), and the replay's size.
double play(bool record, std::size_t* bytes) {
    engine::Options o;
    o.headless = true;
    o.seed = 1;
    o.scene = "winter_21";
    o.data_dir = (std::filesystem::temp_directory_path() /
                  (record ? "treadfire_bench_replay_on" : "treadfire_bench_replay_off"))
                     .string();
    auto recorder = std::make_shared<treadfire::replay::ReplayRecorder>();
    if (!record) recorder->switch_off();
    engine::App app(o, treadfire::game_hooks({.autoplay = true}, nullptr, recorder));
    std::string error;
    if (!app.start(error)) {
        std::fprintf(stderr, "bench_replay: %s\n", error.c_str());
        std::exit(1);
    }
    const double t0 = cpu_seconds();
    for (int i = 0; i < kFrames && !app.should_stop(); ++i) app.step();
    const double spent = cpu_seconds() - t0;
    if (bytes) *bytes = recorder->replay().to_bytes().size();
    return spent;
}

void BM_FrameWithRecordingAgainstWithout(benchmark::State& state) {
    double on = 0.0, off = 0.0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        off += play(false, nullptr);
        on += play(true, &bytes);
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["off_us_per_frame"] = 1e6 * off / frames;
    state.counters["on_us_per_frame"] = 1e6 * on / frames;
    state.counters["ratio"] = off > 0.0 ? on / off : 0.0;
    state.counters["bytes_per_min"] = static_cast<double>(bytes) / (kFrames / 3600.0);
}
BENCHMARK(BM_FrameWithRecordingAgainstWithout)->Unit(benchmark::kMillisecond)->Iterations(5);

// One state check, taken once a second, in the middle of the same run.
void BM_StateCheck(benchmark::State& state) {
    engine::Options o;
    o.headless = true;
    o.seed = 1;
    o.scene = "winter_21";
    o.data_dir = (std::filesystem::temp_directory_path() / "treadfire_bench_replay_check").string();
    engine::App app(o, treadfire::game_hooks({.autoplay = true}));
    std::string error;
    if (!app.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 20 * 60 && !app.should_stop(); ++i) app.step();
    for (auto _ : state) benchmark::DoNotOptimize(treadfire::replay::StateCheck::of(app.world()));
    state.counters["objects"] = static_cast<double>(app.world().object_count());
}
BENCHMARK(BM_StateCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
