// SPDX-License-Identifier: MIT
#pragma once
// A half line in world units: origin plus t * direction for t >= 0.
// direction is unit length when made by the engine (camera rays).
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 point(float t) const { return origin + direction * t; }
};

}  // namespace engine
