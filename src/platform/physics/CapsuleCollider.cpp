// SPDX-License-Identifier: MIT
#include "engine/physics/CapsuleCollider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// Keeps a capsule's radius, full height and axis, reports real changes through shape_changed, and
// turns them into world-size geometry in fill_shape.
void CapsuleCollider::set_radius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shape_changed();
}

void CapsuleCollider::set_height(float h) {
    if (h == height_) return;
    height_ = h;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        log_warning(str("CapsuleCollider on \"", game_object().name(), "\": direction ", axis,
                        " is not 0 (X), 1 (Y) or 2 (Z); kept ", direction_));
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    shape_changed();
}

void CapsuleCollider::fill_shape(ColliderGeometry& g, glm::vec3 scale) const {
    g.kind = ColliderGeometry::Kind::Capsule;
    g.axis = direction_;
    // The cross-section stays round, so the larger of the two scales across the axis is used.
    float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    g.radius = std::abs(radius_) * across;
    // The height includes both caps: height 2 and radius 0.5 leave 0.5. One shorter than its
    // diameter becomes a sphere.
    g.half_height = std::max(0.0f, std::abs(height_) * scale[direction_] * 0.5f - g.radius);
}

}  // namespace engine
