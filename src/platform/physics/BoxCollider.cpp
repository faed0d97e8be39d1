// SPDX-License-Identifier: MIT
#include "engine/physics/BoxCollider.hpp"

namespace engine {

// Keeps a box's full size and turns it into scaled half extents, taking negative sizes as
// positive.
void BoxCollider::set_size(glm::vec3 s) {
    if (s == size_) return;
    size_ = s;
    shape_changed();
}

void BoxCollider::fill_shape(ColliderGeometry& g, glm::vec3 scale) const {
    g.kind = ColliderGeometry::Kind::Box;
    g.half_extents = glm::abs(size_) * scale * 0.5f;
}

}  // namespace engine
