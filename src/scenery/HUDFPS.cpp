// SPDX-License-Identifier: MIT
#include "scenery/HUDFPS.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire {

std::string HUDFPS::format(float rate) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(rate));
    return buf;
}

void HUDFPS::on_start() {
    text = game_object().get_component<engine::Text>();
    timeleft = updateInterval;
}

void HUDFPS::on_frame() {
    const engine::Time& t = time();
    if (!(t.delta_time > 0.0f)) return;  // frozen: 0 / 0 would spoil the average
    timeleft -= t.delta_time;
    accum += t.time_scale / t.delta_time;
    ++frames;
    // Float sums of frame times fall a hair short of the interval; that close
    // the refresh is due (60 frames at time scale 0.5 are one real second).
    constexpr float due_tolerance = 1e-4f;
    if (timeleft > due_tolerance) return;
    if (engine::Text* label = text.get()) label->text = format(accum / static_cast<float>(frames));
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

void HUDFPS::inspect(engine::Inspector& in) {
    in.field("updateInterval", updateInterval);
    in.field("accum", accum);
    in.field("frames", frames);
    in.field("timeleft", timeleft);
}

}  // namespace treadfire
