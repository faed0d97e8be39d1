// SPDX-License-Identifier: MIT
#pragma once
// A CPU-side RGBA8 image. The GL renderer uploads it when its version
// changes; headless runs keep only the pixels.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture {
public:
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
    int width() const { return width_; }
    int height() const { return height_; }
    // A texture whose pixels `paint` writes the first time anything reads or
    // writes them (the renderer's upload, pixel(), pixels()): procedural art
    // a run never shows, and every picture of a headless run, costs nothing:
    // not even its memory, which is filled with `fill` just before painting.
    // The painter must paint the same each time: a texture the GL renderer
    // holds gives its pixels back (release_pixels) and paints them again if
    // they are read later.
    static std::shared_ptr<Texture> painted_later(int width, int height,
                                                  std::function<void(Texture&)> paint,
                                                  glm::u8vec4 fill = {255, 255, 255, 255});

    const std::vector<std::uint8_t>& pixels() const {
        settle();
        return pixels_;
    }
    // Writing keeps the pixels for good: the painter no longer makes them.
    std::vector<std::uint8_t>& pixels_mut() {
        settle();
        written();
        return pixels_;
    }
    glm::u8vec4 pixel(int x, int y) const;
    void set_pixel(int x, int y, glm::u8vec4 c);
    // Frees the pixels of a texture nothing has written since its painter
    // made them (they are painted again when read); others keep theirs.
    void release_pixels();
    // For a painter whose source changed: its pixels are painted afresh at
    // the next read and the renderer uploads them again.
    void repaint() {
        release_pixels();
        touch();
    }
    // Call after writing pixels so the renderer re-uploads.
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

    bool linear_filter = true;  // false: nearest (pixel art, masks)
    bool repeat = true;         // false: clamp to edge
    bool mipmaps = true;
    // Every pixel is (c, c, c, c): the renderer may hold one channel.
    bool grey_alpha = false;
    std::string name;

    // A shared 1x1 white texture (untextured materials, UI colour quads).
    static std::shared_ptr<Texture> white();

private:
    struct Unfilled {};
    // No pixels until settle() fills and paints them.
    Texture(int width, int height, Unfilled)
        : width_(std::max(1, width)), height_(std::max(1, height)) {}
    void settle() const;
    void written() {
        if (!painting_) paint_ = nullptr;
    }
    void fill_pixels(glm::u8vec4 fill) const;

    int width_;
    int height_;
    // Mutable for painting on first read; main thread only, like all art.
    mutable std::vector<std::uint8_t> pixels_;
    // Kept while it alone makes the pixels, so they can be freed and made again.
    std::function<void(Texture&)> paint_;
    mutable bool painting_ = false;
    glm::u8vec4 pending_fill_{255, 255, 255, 255};
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
