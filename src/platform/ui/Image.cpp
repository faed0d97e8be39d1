// SPDX-License-Identifier: MIT
#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine {

namespace {
// Types other than Filled count as full, so filled_rect() and filled_uv() can be used for any
// image.
float fill_of(const Image& i) {
    return i.type == ImageType::Filled ? std::clamp(i.fill_amount, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

glm::vec4 Image::filled_rect(glm::vec4 r) const {
    return {r.x, r.y, r.z * fill_of(*this), r.w};
}

// uv_rect holds two corners, not a corner and a size. The right one is cut by the same share as
// the width, so the picture is cropped, not squeezed: u 0.2..0.6 at half fill ends at 0.4.
glm::vec4 Image::filled_uv() const {
    glm::vec4 uv = uv_rect;
    uv.z = uv.x + (uv_rect.z - uv_rect.x) * fill_of(*this);
    return uv;
}

std::vector<Image::Piece> Image::pieces(glm::vec4 screen_rect, float pixels_per_unit) const {
    const glm::vec4 r = filled_rect(screen_rect);
    const glm::vec4 uv = filled_uv();
    if (slice <= 0.0f || !sprite || type == ImageType::Filled) return {{r, uv}};
    // The edge in pixels, at most half the rectangle so the sides never cross.
    const float edge = std::min({slice * pixels_per_unit, r.z * 0.5f, r.w * 0.5f});
    // The border as a share of the texture: 8 pixels of a 64 wide sprite shown whole are 0.125.
    const glm::vec2 du{slice / static_cast<float>(sprite->width()) * (uv.z - uv.x),
                       slice / static_cast<float>(sprite->height()) * (uv.w - uv.y)};
    const float xs[4] = {r.x, r.x + edge, r.x + r.z - edge, r.x + r.z};
    const float ys[4] = {r.y, r.y + edge, r.y + r.w - edge, r.y + r.w};
    const float us[4] = {uv.x, uv.x + du.x, uv.z - du.x, uv.z};
    const float vs[4] = {uv.y, uv.y + du.y, uv.w - du.y, uv.w};
    std::vector<Piece> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const glm::vec4 p{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // When the edge was capped at half the width or height, the middle column or row has
            // no size and is left out.
            if (p.z <= 0.0f || p.w <= 0.0f) continue;
            out.push_back({p, {us[i], vs[j], us[i + 1], vs[j + 1]}});
        }
    return out;
}

}  // namespace engine
