// SPDX-License-Identifier: MIT
#include "weapons/AirStrike.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "level/ArenaBounds.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// Drops bombs at random whole-unit points around the world origin while the bomber exists. The
// start hook places the bomber, schedules its removal and fixes the drop height and the two
// ranges, which the frame hook then reads each time its timer runs out. This function narrows the
// default range to the arena separately per axis, so one side can shrink while the other keeps its
// limit.
AirStrike::Range AirStrike::clip_to_arena(float border_low, float border_high) {
    // Cell centres inside the border ring lie a cell in from its middle line.
    Range r{std::max(drop_low, static_cast<int>(std::ceil(border_low + 1.0f))),
            std::min(drop_high, static_cast<int>(std::floor(border_high - 1.0f)))};
    // Borders at 0 and 1 give low 1 and high 0; the full range then replaces the inverted one,
    // which could not be drawn from.
    if (r.low > r.high) return {drop_low, drop_high};
    return r;
}

void AirStrike::on_start() {
    engine::World& w = world();
    Tank = w.find_object_of_type<TankController>();
    if (TankController* tank = Tank.get()) {
        glm::vec3 p = tank->transform().position();
        transform().set_position({p.x + 20.0f, 15.0f, p.z});
    }
    w.destroy(&game_object(), 5.0f);
    // Read after the move above, so the height is 15 when a tank was found and the bomber's own
    // placed height otherwise.
    yy = transform().position().y;
    if (const ArenaBounds* arena = w.find_object_of_type<ArenaBounds>()) {
        x_range_ = clip_to_arena(arena->min.x, arena->max.x);
        z_range_ = clip_to_arena(arena->min.y, arena->max.y);
    }
}

void AirStrike::on_frame() {
    TimeB += time().delta_time;
    if (TimeB < 0.25f) return;
    // The upper bound is one past high so that high itself can be drawn.
    zz = static_cast<float>(random_range(z_range_.low, z_range_.high + 1));
    xx = static_cast<float>(random_range(x_range_.low, x_range_.high + 1));
    if (Bombs) world().spawn(Bombs, {xx, yy, zz}, transform().rotation());
    // Time beyond the quarter second is discarded, so a 0.6 s frame still drops one bomb.
    TimeB = 0.0f;
}

void AirStrike::inspect(engine::Inspector& in) {
    in.field("TimeB", TimeB);
    in.field("xx", xx);
    in.field("yy", yy);
    in.field("zz", zz);
}

}  // namespace treadfire
