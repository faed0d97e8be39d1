// SPDX-License-Identifier: MIT
#include "weapons/AirStrike.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "player/TankController.hpp"

namespace treadfire {

void AirStrike::on_start() {
    engine::World& w = world();
    Tank = w.find_object_of_type<TankController>();
    if (TankController* tank = Tank.get()) {
        glm::vec3 p = tank->transform().position();
        transform().set_position({p.x + 20.0f, 15.0f, p.z});
    }
    w.destroy(&game_object(), 5.0f);
    yy = transform().position().y;
}

void AirStrike::on_frame() {
    TimeB += engine::time().delta_time;
    if (TimeB < 0.25f) return;
    zz = static_cast<float>(engine::random_range(-9, 9));
    xx = static_cast<float>(engine::random_range(-9, 9));
    if (Bombs) world().spawn(Bombs, {xx, yy, zz}, transform().rotation());
    TimeB = 0.0f;
}

void AirStrike::inspect(engine::Inspector& in) {
    in.field("TimeB", TimeB);
    in.field("xx", xx);
    in.field("yy", yy);
    in.field("zz", zz);
}

}  // namespace treadfire
