// SPDX-License-Identifier: MIT
#pragma once
// A sprite (a texture and the part of it to show) drawn over the element's
// rectangle, or a plain colour quad without a sprite. A Filled image shows
// only the left fill_amount of its rectangle and sprite (health bars). A
// sliced image keeps its sprite's edges at their own size and stretches
// only the middle, so a rounded card keeps round corners at any size.
#include <vector>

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
    // Sprite pixels on each side kept unstretched (0: the sprite stretches
    // whole), drawn at one canvas unit per sprite pixel.
    float slice = 0.0f;

    // The drawn part of a screen rectangle (x, y, w, h) and of uv_rect,
    // after the fill.
    glm::vec4 filled_rect(glm::vec4 screen_rect) const;
    glm::vec4 filled_uv() const;

    struct Piece {
        glm::vec4 rect;  // x, y, w, h in pixels
        glm::vec4 uv;    // as uv_rect
    };
    // The quads that draw the image over a screen rectangle, `pixels_per_unit`
    // screen pixels to a canvas unit: one, or nine when sliced.
    std::vector<Piece> pieces(glm::vec4 screen_rect, float pixels_per_unit) const;
};

}  // namespace engine
