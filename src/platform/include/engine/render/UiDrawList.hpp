// SPDX-License-Identifier: MIT
#pragma once
// What the UI hands the renderer each frame: textured, tinted quads in
// screen pixels (top-left origin), drawn in order over the 3D view at the
// full window size.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.hpp"

namespace engine {

struct UiQuad {
    glm::vec2 corners[4];     // pixels: top-left, top-right, bottom-right, bottom-left
    glm::vec4 uv;             // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::vec4 color;          // multiplied with the texture, alpha included
    TexturePtr texture;       // null: white
    bool alpha_mask = false;  // texture's red channel is coverage (font atlas)
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
};

}  // namespace engine
