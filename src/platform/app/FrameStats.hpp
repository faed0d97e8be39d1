// SPDX-License-Identifier: MIT
#pragma once
// The figures `--stats` prints when a run ends: the main thread's CPU time
// per frame (CLOCK_THREAD_CPUTIME_ID, so driver and music threads and any
// sleeping are left out), the wall time from the App's start to the end of
// the last frame, and the simulated time those frames covered.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    FrameStats();  // the wall clock starts here

    void begin_frame();
    // `sim_dt`: the frame time the world was given, seconds.
    void end_frame(double sim_dt);

    std::size_t frames() const { return cpu_ms_.size(); }
    // Nearest-rank percentile of the frames' CPU times (p in 0..100), ms; 0
    // without frames.
    double percentile_ms(double p) const;
    double wall_seconds() const { return wall_s_; }
    double sim_seconds() const { return sim_s_; }

    // "frames N cpu_ms p50 X p90 Y p99 Z max M\nwall_s S sim_s T\n"
    std::string summary() const;

private:
    std::chrono::steady_clock::time_point start_;
    double frame_cpu_start_ = 0.0;
    double wall_s_ = 0.0;
    double sim_s_ = 0.0;
    std::vector<float> cpu_ms_;
};

}  // namespace engine
