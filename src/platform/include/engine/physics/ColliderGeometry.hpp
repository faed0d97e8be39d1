// SPDX-License-Identifier: MIT
#pragma once
// A collider's shape placed in the world, with the object's scale applied:
// what the physics world builds its shapes from, and what bounds, sphere
// overlaps and the debug wireframe are computed on.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.hpp"
#include "engine/physics/DebugLine.hpp"

namespace engine {

struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 position{0.0f};  // world centre of the shape
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 half_extents{0.5f};  // box
    float radius = 0.5f;           // sphere, capsule
    float half_height = 0.0f;      // capsule: half the distance between its end spheres
    int axis = 1;                  // capsule: 0 X, 1 Y, 2 Z (in the object's frame)

    Bounds bounds() const;
    // True when the shape and the sphere share a point.
    bool overlaps_sphere(glm::vec3 centre, float sphere_radius) const;
    // Point of the shape nearest to p (p itself when inside).
    glm::vec3 closest_point(glm::vec3 p) const;
    // True when the sizes (not the pose) of the two are the same.
    bool same_size(const ColliderGeometry& o) const;
    void append_wireframe(std::vector<DebugLine>& out, glm::vec4 colour) const;
};

}  // namespace engine
