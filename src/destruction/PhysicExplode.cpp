// SPDX-License-Identifier: MIT
#include "destruction/PhysicExplode.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"

namespace treadfire {

// Collects the colliders within radius of the object once, at start, and pushes their rigid bodies
// away from its centre.
void PhysicExplode::on_start() {
    glm::vec3 centre = transform().position();
    for (engine::Collider* c : engine::Physics::overlap_sphere(centre, radius)) {
        engine::GameObject& o = c->game_object();
        // The body is looked up on the collider's own object, so a collider on a child of a body
        // is passed over.
        auto* rb = o.get_component<engine::RigidBody>();
        if (!rb || o.compare_tag("bul")) continue;
        rb->add_explosion_force(power, centre, radius, 0.95f, engine::ForceMode::Impulse);
    }
}

void PhysicExplode::inspect(engine::Inspector& in) {
    in.field("radius", radius);
    in.field("power", power);
}

}  // namespace treadfire
