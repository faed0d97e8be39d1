// SPDX-License-Identifier: MIT
#include "platform/app/FrameStats.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
// The browser has no clock of a thread's CPU time. Its page runs nothing
// else while a frame runs, so the frame's own wall time stands for it; the
// wait for the next paint, and the background work after it, are left out.
constexpr bool frames_apart = true;
double thread_cpu_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
#else
constexpr bool frames_apart = false;
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
#endif
}  // namespace

FrameStats::FrameStats() : start_(std::chrono::steady_clock::now()) {}

void FrameStats::begin_frame() {
    // One clock read a frame (the thread's CPU clock is a system call): each
    // frame's end starts the next, which a paced run spends asleep anyway.
    if (frames_apart || cpu_ms_.empty()) frame_cpu_start_ = thread_cpu_ms();
}

void FrameStats::end_frame(double sim_dt) {
    const double now = thread_cpu_ms();
    cpu_ms_.push_back(static_cast<float>(now - frame_cpu_start_));
    frame_cpu_start_ = now;
    sim_s_ += sim_dt;
    wall_s_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double FrameStats::percentile_ms(double p) const {
    if (cpu_ms_.empty()) return 0.0;
    std::vector<float> sorted = cpu_ms_;
    const auto n = static_cast<double>(sorted.size());
    const auto rank = static_cast<std::size_t>(std::clamp(std::ceil(p / 100.0 * n), 1.0, n));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank - 1), sorted.end());
    return sorted[rank - 1];
}

std::string FrameStats::summary() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "frames %zu cpu_ms p50 %.3f p90 %.3f p99 %.3f max %.3f\nwall_s %.3f sim_s %.3f\n",
                  frames(), percentile_ms(50), percentile_ms(90), percentile_ms(99),
                  percentile_ms(100), wall_s_, sim_s_);
    return buf;
}

}  // namespace engine
