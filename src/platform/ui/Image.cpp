// SPDX-License-Identifier: MIT
#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine {

namespace {
// Crops a Filled image from the right: rectangle and texture span shrink by the same clamped
// fraction, so the picture is cut, not squeezed.
float fill_of(const Image& i) {
    return i.type == ImageType::Filled ? std::clamp(i.fill_amount, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

glm::vec4 Image::filled_rect(glm::vec4 r) const {
    return {r.x, r.y, r.z * fill_of(*this), r.w};
}

glm::vec4 Image::filled_uv() const {
    glm::vec4 uv = uv_rect;
    uv.z = uv.x + (uv_rect.z - uv_rect.x) * fill_of(*this);
    return uv;
}

}  // namespace engine
