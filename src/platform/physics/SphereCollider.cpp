// SPDX-License-Identifier: MIT
#include "engine/physics/SphereCollider.hpp"

#include <cmath>

namespace engine {

// Keeps a sphere's radius, calls shape_changed() when a new value differs, and fills in geometry
// scaled by the largest scale component.
void SphereCollider::set_radius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shape_changed();
}

void SphereCollider::fill_shape(ColliderGeometry& g, glm::vec3 scale) const {
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = std::abs(radius_) * std::max(scale.x, std::max(scale.y, scale.z));
}

}  // namespace engine
