// SPDX-License-Identifier: MIT
#include "engine/render/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec4 letterbox_view(glm::ivec2 screen) {
    const glm::vec2 s = glm::max(glm::vec2(screen), glm::vec2(1.0f));
    if (s.x >= s.y) return {0.0f, 0.0f, s.x, s.y};
    // Whole pixels, so the band's edges are sharp and stay put.
    const float h = std::max(1.0f, std::round(s.x * 9.0f / 16.0f));
    return {0.0f, std::floor((s.y - h) * 0.5f), s.x, h};
}

}  // namespace engine
