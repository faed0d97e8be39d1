// SPDX-License-Identifier: MIT
#pragma once
// A box-shaped collider.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full size along the object's own axes, in object units (scaled with the
    // object). Negative values are taken as their size.
    glm::vec3 size() const { return size_; }
    void set_size(glm::vec3 s);

protected:
    void fill_shape(ColliderGeometry& g, glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
