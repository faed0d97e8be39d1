// SPDX-License-Identifier: MIT
#pragma once
// The figures `--stats` prints when a run ends: the main thread's CPU time
// per frame (CLOCK_THREAD_CPUTIME_ID, so driver and music threads and any
// sleeping are left out), the wall time of each frame (from the end of the
// one before, so waits for the display count), the wall time from the App's
// start to the end of the last frame, the simulated time those frames
// covered, and the frames that took longest on the wall clock with the
// one-off jobs they ran (FrameNotes).
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FrameStats {
public:
    static constexpr std::size_t kWorstShown = 5;

    FrameStats();  // the wall clock starts here
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void begin_frame();
    // `sim_dt`: the frame time the world was given, seconds.
    void end_frame(double sim_dt);

    std::size_t frames() const { return cpu_ms_.size(); }
    // Nearest-rank percentile of the frames' CPU times (p in 0..100), ms; 0
    // without frames.
    double percentile_ms(double p) const { return percentile(cpu_ms_, p); }
    double mean_ms() const;
    // The same of the frames' wall times.
    double wall_percentile_ms(double p) const { return percentile(wall_ms_, p); }
    double wall_seconds() const { return wall_s_; }
    double sim_seconds() const { return sim_s_; }

    // "frames N cpu_ms p50 X p90 Y p99 Z max M mean A\n"
    // "wall_s S sim_s T\n"
    // "frame_wall_ms p50 X p90 Y p99 Z max M\n"
    // then up to kWorstShown lines, slowest first:
    // "worst frame F wall_ms W cpu_ms C: JOB, JOB" (or ": -")
    std::string summary() const;

private:
    static double percentile(const std::vector<float>& v, double p);

    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point frame_wall_start_;
    double frame_cpu_start_ = 0.0;
    double wall_s_ = 0.0;
    double sim_s_ = 0.0;
    std::vector<float> cpu_ms_;
    std::vector<float> wall_ms_;
    std::vector<std::pair<std::size_t, std::string>> notes_;  // frame index, job
};

}  // namespace engine
