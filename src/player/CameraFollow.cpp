// SPDX-License-Identifier: MIT
#include "player/CameraFollow.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Eases the camera's own yaw and height toward the target's, then derives its position from them.
// The transform is the only state kept: the yaw that look_at() leaves is the next frame's starting
// heading. Without a target the camera stays where it is.
void CameraFollow::on_late_frame() {
    engine::GameObject* t = target.get();
    if (!t) return;
    engine::Transform& self = transform();
    float dt = time().delta_time;
    glm::vec3 target_pos = t->transform().position();
    float wanted_heading = t->transform().euler_angles().y;
    float wanted_height = target_pos.y + height;
    float heading = self.euler_angles().y;
    float current_height = self.position().y;
    heading = engine::math::lerp_angle(heading, wanted_heading,
                                       engine::math::clamp01(rotationDamping * dt));
    // At 2 per second and dt = 0.02 s this closes 4% of the gap; the clamp stops a long frame from
    // overshooting.
    current_height += (wanted_height - current_height) * engine::math::clamp01(heightDamping * dt);
    glm::vec3 back = engine::math::euler({0.0f, heading, 0.0f}) * glm::vec3(0, 0, 1);
    glm::vec3 pos = target_pos - back * distance;
    pos.y = current_height;
    self.set_position(pos);
    // Must follow set_position(), since the view direction depends on where the camera stands.
    self.look_at(target_pos);
}

void CameraFollow::inspect(engine::Inspector& in) {
    in.field("distance", distance);
    in.field("height", height);
    in.field("heightDamping", heightDamping);
    in.field("rotationDamping", rotationDamping);
}

}  // namespace treadfire
