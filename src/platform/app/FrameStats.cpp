// SPDX-License-Identifier: MIT
#include "platform/app/FrameStats.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/FrameNotes.hpp"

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

FrameStats::FrameStats() : start_(std::chrono::steady_clock::now()) {
    FrameNotes::listen(true);
}

FrameStats::~FrameStats() {
    FrameNotes::listen(false);
}

void FrameStats::begin_frame() {
    // One clock read a frame (the thread's CPU clock is a system call): each
    // frame's end starts the next, which a paced run spends asleep anyway.
    if (frames_apart || cpu_ms_.empty()) {
        frame_cpu_start_ = thread_cpu_ms();
        frame_wall_start_ = std::chrono::steady_clock::now();
    }
}

void FrameStats::end_frame(double sim_dt) {
    const double now = thread_cpu_ms();
    const auto wall_now = std::chrono::steady_clock::now();
    for (std::string& job : FrameNotes::take()) notes_.emplace_back(cpu_ms_.size(), std::move(job));
    cpu_ms_.push_back(static_cast<float>(now - frame_cpu_start_));
    wall_ms_.push_back(static_cast<float>(
        std::chrono::duration<double, std::milli>(wall_now - frame_wall_start_).count()));
    frame_cpu_start_ = now;
    frame_wall_start_ = wall_now;
    sim_s_ += sim_dt;
    wall_s_ = std::chrono::duration<double>(wall_now - start_).count();
}

double FrameStats::percentile(const std::vector<float>& v, double p) {
    if (v.empty()) return 0.0;
    std::vector<float> sorted = v;
    const auto n = static_cast<double>(sorted.size());
    const auto rank = static_cast<std::size_t>(std::clamp(std::ceil(p / 100.0 * n), 1.0, n));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank - 1), sorted.end());
    return sorted[rank - 1];
}

double FrameStats::mean_ms() const {
    if (cpu_ms_.empty()) return 0.0;
    return std::accumulate(cpu_ms_.begin(), cpu_ms_.end(), 0.0) /
           static_cast<double>(cpu_ms_.size());
}

std::string FrameStats::summary() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "frames %zu cpu_ms p50 %.3f p90 %.3f p99 %.3f max %.3f mean %.3f\n"
                  "wall_s %.3f sim_s %.3f\n"
                  "frame_wall_ms p50 %.3f p90 %.3f p99 %.3f max %.3f\n",
                  frames(), percentile_ms(50), percentile_ms(90), percentile_ms(99),
                  percentile_ms(100), mean_ms(), wall_s_, sim_s_, wall_percentile_ms(50),
                  wall_percentile_ms(90), wall_percentile_ms(99), wall_percentile_ms(100));
    std::string out = buf;
    std::vector<std::size_t> order(wall_ms_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t shown = std::min(kWorstShown, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          return wall_ms_[a] != wall_ms_[b] ? wall_ms_[a] > wall_ms_[b] : a < b;
                      });
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t f = order[i];
        std::snprintf(buf, sizeof buf, "worst frame %zu wall_ms %.3f cpu_ms %.3f:", f + 1,
                      wall_ms_[f], cpu_ms_[f]);
        out += buf;
        std::string jobs;
        for (const auto& [frame, job] : notes_)
            if (frame == f) jobs += (jobs.empty() ? " " : ", ") + job;
        out += (jobs.empty() ? std::string(" -") : jobs) + "\n";
    }
    return out;
}

}  // namespace engine
