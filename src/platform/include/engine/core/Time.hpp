// SPDX-License-Identifier: MIT
#pragma once
// The clock as game code sees it. All values in seconds.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float fixed_delta_time = 0.02f;  // physics step, scaled time
    static constexpr float maximum_delta_time = 1.0f / 3.0f;

    std::uint64_t frame_count = 0;  // 1 in the first frame
    float delta_time = 0.0f;        // scaled; the step length inside physics hooks
    float unscaled_delta_time = 0.0f;
    double time = 0.0;           // scaled time since start
    double realtime = 0.0;       // unscaled time since start (simulated when headless)
    float time_scale = 1.0f;     // 0 freezes scaled time and physics
    int target_frame_rate = 60;  // window frame cap when its display gives no refresh rate
    bool in_fixed_step = false;
};

}  // namespace engine
