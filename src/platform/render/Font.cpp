// SPDX-License-Identifier: MIT
#include "engine/render/Font.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/os/DataPaths.hpp"

namespace engine {

namespace {

// Rasterises TrueType glyphs on demand into an atlas per font and lays text out as textured quads.
// load() reads and checks the file; layout() decodes the text, looks up each glyph through
// Impl::glyph(), breaks and aligns the lines and appends the quads. A glyph new at a pixel size
// takes room from reserve(), is copied into the coverage buffer and has the texture repainted.
// measure() and fit_size() run the same layout and drop the quads, so they too can grow or replace
// the atlas; ask for atlas() after laying text out.
constexpr int atlas_width = 1024;
constexpr int atlas_start_height = 256;
constexpr int atlas_max_height = 4096;
constexpr int glyph_padding = 1;  // keeps linear filtering from bleeding between glyphs
constexpr int max_pixel_size = 512;

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on
// with the next byte, so bad text still shows where it went wrong.
std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte gives the length and the top bits of the code point. For E2 82 AC, E2
        // leaves 2 with two bytes to follow; shifting in 02 and then 2C gives 0x82 and then
        // 0x20AC.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // This also keeps the loop below inside the string. E2 82 at the end of the text gives two
        // U+FFFD, one for each byte.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Big-endian, as TrueType stores its numbers. The caller must make sure that at + 3 is inside the
// data.
std::uint32_t read_u32(const std::vector<unsigned char>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) |
           (std::uint32_t{d[at + 2]} << 8) | std::uint32_t{d[at + 3]};
}

// stb_truetype trusts the file's table directory; a cut-short or damaged
// file must be refused before it reads past the end.
bool tables_fit(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
    // The directory must be complete before its entries are read: a 12-byte header and 16 bytes
    // per table, so 10 tables need 172 bytes.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t entry = 12 + i * 16;
        // Held in 64 bits so that the sum cannot wrap: offset 0xFFFFFFF0 with length 0x20 would
        // come to 0x10 in 32 bits and pass the check.
        std::uint64_t offset = read_u32(d, entry + 8), length = read_u32(d, entry + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}

// The glyphs' coverage, one byte a pixel; the atlas texture paints its
// RGBA pixels from it whenever they are read, so once the GL renderer holds
// them only this quarter-size copy stays.
using Coverage = std::shared_ptr<std::vector<std::uint8_t>>;

// Puts a new buffer into coverage and shares it with the texture's callback. A texture replaced
// later therefore keeps painting from its own buffer, untouched by glyphs added to the new one.
TexturePtr make_atlas(int height, Coverage& coverage) {
    // Its memory is taken at the first glyph.
    coverage = std::make_shared<std::vector<std::uint8_t>>();
    auto t = Texture::painted_later(
        atlas_width, height,
        [cov = coverage](Texture& t) {
            if (cov->empty()) return;
            auto& px = t.pixels_mut();
            for (std::size_t i = 0; i < cov->size(); ++i)
                px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = px[i * 4 + 3] = (*cov)[i];
        },
        glm::u8vec4(0, 0, 0, 0));
    t->name = "font_atlas";
    t->grey_alpha = true;
    t->mipmaps = false;
    t->repeat = false;
    t->linear_filter = true;
    return t;
}

}  // namespace

struct Font::Impl {
    // Positions are in pixels rather than UVs, so cached glyphs stay correct when the atlas grows
    // taller.
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas pixels
        int xoff = 0, yoff = 0;          // bitmap offset from the pen on the baseline
        float advance = 0.0f;            // pixels
    };

    // info points into these bytes, so they must stay alive and unchanged as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    std::string problem;
    int ascent = 0, descent = 0, line_gap = 0;  // font units

    TexturePtr atlas;
    Coverage coverage;  // the atlas's
    int cursor_x = 0, cursor_y = 0, row_height = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;

    static std::uint64_t key(int glyph, int px) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 32) |
               static_cast<std::uint32_t>(px);
    }
    float scale(int px) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
    }

    // Makes room for a w x h bitmap: next shelf, then a taller atlas, then a
    // fresh one that holds it. A new Texture is made each time, so quads laid out earlier
    // keep the texture (and pixels) their UVs were computed for.
    bool reserve(int w, int h, int& x, int& y) {
        if (w + glyph_padding > atlas->width() || h + glyph_padding > atlas_max_height)
            return false;
        if (cursor_x + w + glyph_padding > atlas->width()) {
            cursor_x = 0;
            cursor_y += row_height;
            row_height = 0;
        }
        if (cursor_y + h + glyph_padding > atlas->height()) {
            if (atlas->height() < atlas_max_height) {
                Coverage old = coverage;
                atlas = make_atlas(std::min(atlas_max_height, atlas->height() * 2), coverage);
                // The same width: the old rows are the first rows.
                if (!old->empty()) {
                    coverage->assign(static_cast<std::size_t>(atlas->width()) *
                                         static_cast<std::size_t>(atlas->height()),
                                     0);
                    std::copy(old->begin(), old->end(), coverage->begin());
                }
                return reserve(w, h, x, y);
            }
            // A fresh atlas as tall as the glyph needs: one from a large
            // text size can be taller than the height a font starts with.
            int height = atlas_start_height;
            while (height < h + glyph_padding) height *= 2;
            glyphs.clear();
            atlas = make_atlas(std::min(height, atlas_max_height), coverage);
            cursor_x = cursor_y = row_height = 0;
        }
        x = cursor_x;
        y = cursor_y;
        cursor_x += w + glyph_padding;
        row_height = std::max(row_height, h + glyph_padding);
        return true;
    }

    // The returned reference survives later insertions into the map but not reserve() clearing it,
    // so do not keep it across another lookup.
    const Glyph& glyph(int index, int px) {
        auto k = key(index, px);
        if (auto it = glyphs.find(k); it != glyphs.end()) return it->second;
        float s = scale(px);
        Glyph g;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
        g.advance = static_cast<float>(adv) * s;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the pen with y pointing down, so y0 is negative for a glyph that
        // rises above the baseline.
        stbtt_GetGlyphBitmapBox(&info, index, s, s, &x0, &y0, &x1, &y1);
        g.w = x1 - x0;
        g.h = y1 - y0;
        g.xoff = x0;
        g.yoff = y0;
        if (g.w > 0 && g.h > 0) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(g.w * g.h));
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), g.w, g.h, g.w, s, s, index);
            // Has to come before touching coverage, because reserve() may exchange both the atlas
            // and its buffer.
            if (reserve(g.w, g.h, g.x, g.y)) {
                if (coverage->empty())
                    coverage->assign(static_cast<std::size_t>(atlas->width()) *
                                         static_cast<std::size_t>(atlas->height()),
                                     0);
                for (int row = 0; row < g.h; ++row)
                    std::copy_n(bitmap.data() + static_cast<std::size_t>(row * g.w), g.w,
                                coverage->data() +
                                    static_cast<std::size_t>(g.y + row) *
                                        static_cast<std::size_t>(atlas->width()) +
                                    static_cast<std::size_t>(g.x));
                atlas->repaint();
            } else {
                g.w = g.h = 0;  // too big for any atlas: laid out as a gap
            }
        }
        return glyphs.emplace(k, g).first->second;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

// Never returns null: a failed font keeps its reason in problem() and still has an atlas, and
// layout() gives it no quads.
std::shared_ptr<Font> Font::load(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->atlas = make_atlas(atlas_start_height, impl->coverage);
    std::ifstream in(path, std::ios::binary);
    if (in) impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // tables_fit() must run before stb_truetype sees the data. A nonzero font offset refuses
    // unknown data, which gives -1, as well as font collections.
    if (impl->data.empty()) {
        impl->problem = "cannot read the font " + path;
    } else if (!tables_fit(impl->data) || stbtt_GetFontOffsetForIndex(impl->data.data(), 0) != 0 ||
               !stbtt_InitFont(&impl->info, impl->data.data(), 0)) {
        impl->problem = path + " is not a TrueType font";
    } else {
        impl->ok = true;
        stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
    }
    return std::make_shared<Font>(std::move(impl));
}

std::shared_ptr<Font> Font::default_font() {
    // Loaded once, on the first call; a failed load is kept too and not tried again.
    static std::shared_ptr<Font> font = load(data_path(default_font_file));
    return font;
}

bool Font::valid() const {
    return impl_->ok;
}
const std::string& Font::problem() const {
    return impl_->problem;
}
TexturePtr Font::atlas() const {
    return impl_->atlas;
}

float Font::line_height(float size) const {
    if (!impl_->ok) return 0.0f;
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, max_pixel_size);
    // descent is negative below the baseline, so subtracting it adds its depth. With ascent 1900,
    // descent -500, no gap and 2048 units per em, 32 pixels give 2400 / 64 = 37.5, rounded to 38.
    return std::round(static_cast<float>(impl_->ascent - impl_->descent + impl_->line_gap) *
                      impl_->scale(px));
}

glm::vec2 Font::measure(std::string_view utf8, float size) {
    std::vector<GlyphQuad> scratch;
    return layout(utf8, size, {0, 0}, TextAlign::UpperLeft, false, scratch);
}

// Tries whole pixel sizes downwards and returns the first that fits, or the lowest one even if it
// does not. Size 20.4 with min_size 12 tries 20, 19 and so on to 12; a min_size above size leaves
// just the rounded size.
float Font::fit_size(std::string_view utf8, float size, float min_size, glm::vec2 box) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = utf8.find_first_of(" \t\r\n", i);
        if (end == std::string_view::npos) end = utf8.size();
        if (end > i) words.push_back(utf8.substr(i, end - i));
        i = end + 1;
    }
    std::vector<GlyphQuad> scratch;
    const float top = std::round(size);
    const float lowest = std::min(top, std::max(1.0f, std::round(min_size)));
    for (float px = top; px >= lowest; px -= 1.0f) {
        bool fits = true;
        // Words are checked one by one because a wrapping layout breaks an overlong word in the
        // middle, so the height alone could pass with words cut apart.
        for (std::string_view w : words)
            if (measure(w, px).x > box.x) {
                fits = false;
                break;
            }
        if (fits && box.y > 0.0f)
            fits = layout(utf8, px, box, TextAlign::UpperLeft, true, scratch).y <= box.y;
        if (fits || px <= lowest) return px;
        scratch.clear();
    }
    return lowest;
}

glm::vec2 Font::layout(std::string_view utf8, float size, glm::vec2 box, TextAlign align, bool wrap,
                       std::vector<GlyphQuad>& out) {
    Impl& f = *impl_;
    // The size test is written as a negation so that NaN is refused too. Quads already in out are
    // left there, since layout() only appends.
    if (!f.ok || utf8.empty() || !(size > 0.0f)) return {0, 0};
    // Glyphs are rasterised at whole pixel sizes so they stay crisp.
    int px = std::clamp(static_cast<int>(std::lround(size)), 1, max_pixel_size);
    float s = f.scale(px);
    float ascent = std::round(static_cast<float>(f.ascent) * s);
    float line_h = line_height(static_cast<float>(px));

    struct Placed {
        int glyph;
        float x;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0.0f;
    };
    std::vector<Line> lines(1);
    bool wrapping = wrap && box.x > 0.0f;

    std::vector<char32_t> cps = decode_utf8(utf8);
    float pen = 0.0f;
    int prev = 0;
    // Where the current line may be broken: index of the last space in it.
    std::ptrdiff_t last_space = -1;
    for (char32_t cp : cps) {
        if (cp == '\n') {
            lines.emplace_back();
            pen = 0.0f;
            prev = 0;
            last_space = -1;
            continue;
        }
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
        const Impl::Glyph& g = f.glyph(index, px);
        if (prev) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, prev, index)) * s;
        Line* line = &lines.back();
        // Spaces never wrap; they hang past the edge. A line needs one glyph before it can break,
        // so a glyph wider than the box still gets placed.
        if (wrapping && cp != ' ' && !line->glyphs.empty() && pen + g.advance > box.x) {
            Line next;
            if (last_space >= 0) {
                // Move the word after the last space to the next line.
                auto first = line->glyphs.begin() + last_space + 1;
                // With a box 100 wide, a word starting at x 55 and a glyph of advance 10 at pen
                // 95, the word shifts by 55 to x 0 and the pen goes to 40. If the overflowing
                // glyph is itself the first after the space, nothing moves and the pen goes to 0.
                float shift = first != line->glyphs.end() ? first->x : pen;
                for (auto it = first; it != line->glyphs.end(); ++it)
                    next.glyphs.push_back({it->glyph, it->x - shift});
                line->glyphs.erase(line->glyphs.begin() + last_space, line->glyphs.end());
                pen -= shift;
            } else {
                pen = 0.0f;  // one long word: break it where it overflows
            }
            lines.push_back(std::move(next));
            // push_back may have moved the lines in memory, so the pointer has to be taken again.
            line = &lines.back();
            last_space = -1;
        }
        if (cp == ' ') last_space = static_cast<std::ptrdiff_t>(line->glyphs.size());
        line->glyphs.push_back({index, pen});
        pen += g.advance;
        prev = index;
    }
    // Widths without trailing spaces, so alignment centres the visible text.
    float widest = 0.0f;
    for (Line& line : lines) {
        line.width = 0.0f;
        for (const Placed& p : line.glyphs) {
            const Impl::Glyph& g = f.glyph(p.glyph, px);
            // Glyphs without a bitmap do not extend the width themselves, but count once a visible
            // glyph follows, because p.x includes their advance.
            if (g.w > 0) line.width = std::max(line.width, p.x + g.advance);
        }
        widest = std::max(widest, line.width);
    }
    float total_h = line_h * static_cast<float>(lines.size());

    int a = static_cast<int>(align);
    // The value is read as row times 3 plus column: 5 gives column 2, flush right, and row 1, the
    // middle.
    float hx = (a % 3) * 0.5f;  // left, centre, right
    float vy = (a / 3) * 0.5f;  // upper, middle, lower
    // Negative when centred text is taller than the box: 140 in 100 starts at -20 and overflows
    // equally above and below.
    float top = std::round((box.y - total_h) * vy);
    const float aw = static_cast<float>(f.atlas->width());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float left = std::round((box.x - line.width) * hx);
        // All three parts are whole pixels, so the baseline is too.
        float baseline = top + ascent + line_h * static_cast<float>(li);
        for (const Placed& p : line.glyphs) {
            const Impl::Glyph& g = f.glyph(p.glyph, px);
            if (g.w <= 0 || g.h <= 0) continue;
            // Read the height after the lookup: a lookup may have grown the atlas.
            const float ah = static_cast<float>(f.atlas->height());
            GlyphQuad q;
            // The pen position stays fractional until here, so rounding errors do not add up along
            // the line.
            q.min = {std::round(left + p.x) + static_cast<float>(g.xoff),
                     baseline + static_cast<float>(g.yoff)};
            q.max = q.min + glm::vec2(g.w, g.h);
            q.uv = {static_cast<float>(g.x) / aw, static_cast<float>(g.y) / ah,
                    static_cast<float>(g.x + g.w) / aw, static_cast<float>(g.y + g.h) / ah};
            out.push_back(q);
        }
    }
    return {widest, total_h};
}

}  // namespace engine
