// SPDX-License-Identifier: MIT
#pragma once
// What a ray cast reports about one collider it hit.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;
    // The object owning the hit collider's rigid body, else the collider's own object.
    GameObject* game_object = nullptr;
    RigidBody* rigidbody = nullptr;
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f};  // unit surface normal at the point
    float distance = 0.0f;   // from the ray origin
};

}  // namespace engine
