// SPDX-License-Identifier: MIT
#include "bonuses/MOVE_BONUSTEXT.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Books its object's destruction and tilts it once at start, then lifts it each late frame at a
// frame-rate-independent speed.
void MOVE_BONUSTEXT::on_start() {
    world().destroy(&game_object(), 2.0f);
    transform().rotate({45.0f, 0.0f, 0.0f});
}

void MOVE_BONUSTEXT::on_late_frame() {
    transform().translate({0.0f, 2.0f * time().delta_time, 0.0f});
}

}  // namespace treadfire
