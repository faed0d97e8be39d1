// SPDX-License-Identifier: MIT
#pragma once
// A TrueType font (DejaVu Sans by default) rasterised on demand into one
// atlas texture, with UTF-8 layout. Used by UI text and by 3D text labels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.hpp"

namespace engine {

struct GlyphQuad {
    glm::vec2 min;  // pixels, relative to the layout origin (top-left of the first line)
    glm::vec2 max;
    glm::vec4 uv;  // u0, v0, u1, v1 in the atlas
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Font {
public:
    // DejaVu Sans, shipped in the data folder as fonts/DejaVuSans.ttf and
    // loaded once. A font that cannot be loaded is empty: it lays out nothing
    // and problem() says why (the App refuses to start with it).
    static std::shared_ptr<Font> default_font();
    static std::shared_ptr<Font> load(const std::string& path);
    static constexpr const char* default_font_file = "fonts/DejaVuSans.ttf";

    // Lays out UTF-8 text at `size` pixels in a box of `box` pixels (width 0:
    // no wrapping), aligned within the box. Appends quads; returns the size
    // of the laid-out text.
    glm::vec2 layout(std::string_view utf8, float size, glm::vec2 box, TextAlign align, bool wrap,
                     std::vector<GlyphQuad>& out);
    glm::vec2 measure(std::string_view utf8, float size);
    // The largest whole pixel size from `size` down to `min_size` at which
    // wrapping in `box` splits no word and the lines fit its height (a box
    // height of 0 is not checked); `min_size` when none does.
    float fit_size(std::string_view utf8, float size, float min_size, glm::vec2 box);
    float line_height(float size) const;
    // Coverage in the red channel (alpha too); grows as new glyphs appear.
    TexturePtr atlas() const;
    bool valid() const;
    // Empty when valid; else one line naming the file and what is wrong.
    const std::string& problem() const;

    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    ~Font();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
