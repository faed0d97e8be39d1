// SPDX-License-Identifier: MIT
#include "player/LooK_AT_PLAYER.hpp"

#include <limits>

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "player/TankController.hpp"

namespace treadfire {

void LooK_AT_PLAYER::on_start() {
    PosCam += 8.5f;
    Camers = &game_object();
    if (!Player)
        if (auto* tank = world().find_object_of_type<TankController>())
            Player = &tank->game_object();
}

void LooK_AT_PLAYER::on_frame() {
    engine::GameObject* tank = Player.get();
    engine::GameObject* cam = Camers.get();
    if (!tank || !cam) return;
    constexpr float no_limit = std::numeric_limits<float>::infinity();
    float dt = time().delta_time;
    glm::vec3 c = cam->transform().position();
    glm::vec3 t = tank->transform().position();
    float x = engine::math::smooth_damp(c.x, t.x, velosity.x, Smooth_X, no_limit, dt);
    float z = engine::math::smooth_damp(c.z, t.z - PosCam, velosity.z, Smooth_Z, no_limit, dt);
    cam->transform().set_position({x, c.y, z});
}

void LooK_AT_PLAYER::inspect(engine::Inspector& in) {
    in.field("velosity", velosity);
    in.field("Smooth_X", Smooth_X);
    in.field("Smooth_Z", Smooth_Z);
    in.field("PosCam", PosCam);
    in.field("Player", Player ? Player->name() : std::string());
}

}  // namespace treadfire
