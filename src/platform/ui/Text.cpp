// SPDX-License-Identifier: MIT
#include "engine/ui/Text.hpp"

namespace engine {

// Resolves the font, picks the size and turns the text into glyph quads in screen pixels.
// fitted_size() remembers its last result, because fitting is asked for at each layout while its
// inputs seldom change.
Font& Text::resolved_font() const {
    return font ? *font : *Font::default_font();
}

float Text::fitted_size(glm::vec2 box, float pixels_per_unit) const {
    const float size = font_size * pixels_per_unit;
    if (!best_fit || !wrap || box.x <= 0.0f) return size;
    // Without a minimum of its own the text may shrink to half its font size.
    const float min_size =
        (min_font_size > 0.0f ? min_font_size : font_size * 0.5f) * pixels_per_unit;
    if (fit_.text != text || fit_.size != size || fit_.min_size != min_size || fit_.box != box) {
        fit_ = {text, size, min_size, box, resolved_font().fit_size(text, size, min_size, box)};
    }
    return fit_.fitted;
}

TexturePtr Text::layout_quads(glm::vec4 r, float pixels_per_unit,
                              std::vector<GlyphQuad>& out) const {
    Font& f = resolved_font();
    // The list may already hold other quads; only those appended from here on are moved to the
    // rectangle's corner.
    std::size_t first = out.size();
    f.layout(text, fitted_size({r.z, r.w}, pixels_per_unit), {r.z, r.w}, alignment, wrap, out);
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].min += glm::vec2(r.x, r.y);
        out[i].max += glm::vec2(r.x, r.y);
    }
    // Taken after the layout: laying out may have replaced a full atlas.
    return f.atlas();
}

}  // namespace engine
