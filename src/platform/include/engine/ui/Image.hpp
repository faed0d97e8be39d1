// SPDX-License-Identifier: MIT
#pragma once
// A sprite (a texture and the part of it to show) drawn over the element's
// rectangle, or a plain colour quad without a sprite. A Filled image shows
// only the left fill_amount of its rectangle and sprite (health bars).
#include <glm/glm.hpp>

#include "engine/render/Texture.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    TexturePtr sprite;              // null: white (the colour alone)
    glm::vec4 uv_rect{0, 0, 1, 1};  // u0, v0 (top-left), u1, v1 (bottom-right)
    ImageType type = ImageType::Simple;
    float fill_amount = 1.0f;  // 0..1, horizontal from the left; used when type is Filled

    // The drawn part of a screen rectangle (x, y, w, h) and of uv_rect,
    // after the fill.
    glm::vec4 filled_rect(glm::vec4 screen_rect) const;
    glm::vec4 filled_uv() const;
};

}  // namespace engine
