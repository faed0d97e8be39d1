// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 text (Cyrillic included) laid out in the element's rectangle.
// Not a raycast target by default, so labels never take a press from the
// button or the game view under them.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Text : public Graphic {
public:
    Text() { raycast_target = false; }

    std::string text;
    float font_size = 28.0f;  // canvas units (pixels at the reference resolution)
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;  // break lines at the rectangle's width
    // With wrapping, shrink the text until no word is split and the lines fit
    // the rectangle, down to min_font_size (0: half of font_size).
    bool best_fit = true;
    float min_font_size = 0.0f;
    std::shared_ptr<Font> font;  // null: the default font

    Font& resolved_font() const;
    // Glyph quads in screen pixels for a screen rectangle (x, y, w, h) at a
    // scale of `pixels_per_unit`; returns the atlas the quads refer to.
    TexturePtr layout_quads(glm::vec4 screen_rect, float pixels_per_unit,
                            std::vector<GlyphQuad>& out) const;
    // The pixel size the text is laid out at in a box of `box` pixels.
    float fitted_size(glm::vec2 box, float pixels_per_unit) const;

private:
    // Texts are laid out every frame; the fit is searched only when one of
    // its inputs changed.
    struct FitCache {
        std::string text;
        float size = -1.0f, min_size = -1.0f;
        glm::vec2 box{-1.0f};
        float fitted = 0.0f;
    };
    mutable FitCache fit_;
};

}  // namespace engine
