// SPDX-License-Identifier: MIT
#pragma once
// A capsule-shaped collider: a cylinder with half-sphere ends.
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    // Radius and full height (end to end, caps included) in object units. A
    // height below twice the radius gives a sphere.
    float radius() const { return radius_; }
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    // Long axis in the object's frame: 0 X, 1 Y (default), 2 Z. Other values
    // are refused with a log line.
    int direction() const { return direction_; }
    void set_direction(int axis);

protected:
    void fill_shape(ColliderGeometry& g, glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
