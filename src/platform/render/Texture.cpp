// SPDX-License-Identifier: MIT
#include "engine/render/Texture.hpp"

#include <algorithm>

#include "engine/core/FrameNotes.hpp"

namespace engine {

// Sizes below 1 are raised to 1, so there is at least one texel and the clamps in pixel() have a
// valid range.
Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    fill_pixels(fill);
}

// Const because settle() fills pixels from const readers such as pixel().
void Texture::fill_pixels(glm::u8vec4 fill) const {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

// Keeps the painter and the fill colour but allocates no pixels; settle() does both steps at the
// first access that needs them.
std::shared_ptr<Texture> Texture::painted_later(int width, int height,
                                                std::function<void(Texture&)> paint,
                                                glm::u8vec4 fill) {
    std::shared_ptr<Texture> t(new Texture(width, height, Unfilled{}));
    t->paint_ = std::move(paint);
    t->pending_fill_ = fill;
    return t;
}

void Texture::settle() const {
    // Filled first: the painter writes through pixels_mut(), which then finds
    // pixels and keeps the painter.
    if (!pixels_.empty() || !paint_) return;
    if (FrameNotes::listening()) FrameNotes::note("texture " + (name.empty() ? "?" : name));
    fill_pixels(pending_fill_);
    // While this is set, release_pixels() does nothing, so the painter can't lose the buffer it is
    // writing to.
    painting_ = true;
    // Every Texture is made non-const (on the heap), so writing is sound.
    paint_(const_cast<Texture&>(*this));
    painting_ = false;
}

// Frees pixels only when a painter can make them again. Swapping with an empty vector returns the
// memory, which clear() would keep.
void Texture::release_pixels() {
    if (paint_ && !painting_) std::vector<std::uint8_t>().swap(pixels_);
}

// Coordinates outside the texture read the nearest edge texel: on a 2 by 2 texture, (5, -1) reads
// (1, 0), at byte 4.
glm::u8vec4 Texture::pixel(int x, int y) const {
    settle();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::set_pixel(int x, int y, glm::u8vec4 c) {
    // Paints any pending content first, so a single write lands on top of it. Writes outside the
    // texture are dropped.
    settle();
    written();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

std::shared_ptr<Texture> Texture::white() {
    // Built once, at the first call, and shared by all callers, so a write to it would show
    // everywhere.
    static auto t = [] {
        auto w = std::make_shared<Texture>(1, 1);
        w->name = "white";
        w->mipmaps = false;
        return w;
    }();
    return t;
}

}  // namespace engine
