// SPDX-License-Identifier: MIT
#include "weapons/MortarBomb.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"

namespace treadfire {

// Throws a bomb on an arc toward a point: the launch turns the point into a velocity using the
// world's gravity, and the first contact sets it off.
void MortarBomb::on_start() {
    world().destroy(&game_object(), 8.0f);
}

void MortarBomb::StartMove(Target t, glm::vec3 targetPoint) {
    BaseBullet::StartMove(t, targetPoint);
    if (auto* rb = game_object().get_component<engine::RigidBody>())
        rb->set_velocity(getVelocity(targetPoint));
}

glm::vec3 MortarBomb::getVelocity(glm::vec3 target) const {
    float g = 9.81f;
    if (auto* physics = world().system<engine::PhysicsWorld>()) g = glm::length(physics->gravity());
    return getVelocity(transform().position(), target, verticalAngle, g);
}

glm::vec3 MortarBomb::getVelocity(glm::vec3 from, glm::vec3 target, float verticalAngle, float g) {
    glm::vec3 d = target - from;
    float h = d.y;
    d.y = 0.0f;
    float r = glm::length(d);
    float a = verticalAngle * 0.017453292f;
    d.y = r * std::tan(a);
    // Shifts the range for height: at 45 degrees, 10 units away and 2 up counts as 12.
    r += h / std::tan(a);
    float v = std::sqrt(r * g / std::sin(2.0f * a));
    // A target 10 away and 12 below gives a range of -2, whose root is NaN; speed 1 replaces it.
    if (std::isnan(v)) v = 1.0f;
    float len = glm::length(d);
    // A target straight below or at the muzzle leaves no direction to fly.
    return len > 0.0f ? v * (d / len) : glm::vec3(0.0f);
}

void MortarBomb::on_contact_begin(const engine::Collision& c) {
    CheckCollisionWithGameObjects(c, true);
}

}  // namespace treadfire
