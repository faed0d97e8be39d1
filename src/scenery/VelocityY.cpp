// SPDX-License-Identifier: MIT
#include "scenery/VelocityY.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody.hpp"

namespace treadfire {

// Sets its own removal going at start, then each frame passes the fall speed to the body and
// tumbles the object.
void VelocityY::on_start() {
    world().destroy(&game_object(), lifetime);
}

void VelocityY::on_frame() {
    const float dt = time().delta_time;
    if (engine::RigidBody* b = Body.get()) b->set_velocity({0.0f, MovY, 0.0f});
    transform().rotate({tumble_speed * dt, 0.0f, tumble_speed * dt});
    // Lowered after use, so the first frame still moves at the starting MovY.
    MovY -= fall_acceleration * dt;
}

void VelocityY::inspect(engine::Inspector& in) {
    in.field("MovY", MovY);
}

}  // namespace treadfire
