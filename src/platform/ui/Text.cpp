#include "platform/ui/Text.hpp"

namespace engine {

Font& Text::resolved_font() const {
    return font ? *font : *Font::default_font();
}

TexturePtr Text::layout_quads(glm::vec4 r, float pixels_per_unit,
                              std::vector<GlyphQuad>& out) const {
    Font& f = resolved_font();
    std::size_t first = out.size();
    f.layout(text, font_size * pixels_per_unit, {r.z, r.w}, alignment, wrap, out);
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].min += glm::vec2(r.x, r.y);
        out[i].max += glm::vec2(r.x, r.y);
    }
    // Taken after the layout: laying out may have replaced a full atlas.
    return f.atlas();
}

}  // namespace engine
