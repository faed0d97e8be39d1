// SPDX-License-Identifier: MIT
#pragma once
// What a contact hook is told about the other side of a contact.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, halfway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from the other side toward this one
    float separation = 0.0f;  // negative while the two overlap
};

// Passed to on_contact_begin/stay/end. Pointers stay valid for the rest of
// the frame in which the hook runs; keep a Ref to hold on longer.
struct Collision {
    // The other object: the one owning the other side's rigid body, or the
    // other collider's own object when that collider has no rigid body.
    GameObject* game_object = nullptr;
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // the other side's rigid body, or null
    // Empty in on_contact_end.
    std::vector<ContactPoint> contacts;
    // This side's velocity minus the other side's, before the step (units/s).
    glm::vec3 relative_velocity{0.0f};
};

}  // namespace engine
