// SPDX-License-Identifier: MIT
#pragma once
// A sphere-shaped collider.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    // In object units; the largest axis of the object's scale applies.
    float radius() const { return radius_; }
    void set_radius(float r);

protected:
    void fill_shape(ColliderGeometry& g, glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
