// SPDX-License-Identifier: MIT
#pragma once
// One segment of the collider wireframe that the renderer draws on demand.
#include <glm/glm.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 from{0.0f};  // world space
    glm::vec3 to{0.0f};
    glm::vec4 colour{1.0f};  // linear RGBA, 0..1
};

}  // namespace engine
