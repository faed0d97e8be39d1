// SPDX-License-Identifier: MIT
// Fonts that cannot be used are refused with a reason, without reading past
// the file: missing, empty, cut short, or with a table directory that points
// outside the file. The atlas keeps every glyph drawn so far: when its pixels
// are given back and read again, and when it grows; a glyph never lies past
// the atlas it is drawn in, however many sizes have filled it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "engine/os/DataPaths.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

std::vector<char> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_u16(std::vector<char>& d, std::size_t at, std::uint16_t v) {
    d[at] = static_cast<char>(v >> 8);
    d[at + 1] = static_cast<char>(v & 0xff);
}

TEST(FontTest, ShippedFontLoads) {
    auto font = Font::load(data_path(Font::default_font_file));
    EXPECT_TRUE(font->valid()) << font->problem();
    EXPECT_TRUE(font->problem().empty());
    EXPECT_GT(font->measure("Treadfire", 20.0f).x, 0.0f);
}

TEST(FontTest, DamagedFontsAreRefusedWithAReason) {
    const std::vector<char> good = read_all(data_path(Font::default_font_file));
    ASSERT_GT(good.size(), 1000u);
    treadfire::testing::TestDir dir("font");
    std::filesystem::create_directories(dir.path());

    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* problem;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "cannot read the font"});
    cases.push_back(
        {"cut", std::vector<char>(good.begin(), good.begin() + 4000), "is not a TrueType font"});
    cases.push_back({"text", std::vector<char>(40, 'x'), "is not a TrueType font"});
    std::vector<char> many = good;
    put_u16(many, 4, 0xffff);  // more tables than the file holds
    cases.push_back({"tables", many, "is not a TrueType font"});

    for (const Case& c : cases) {
        std::string path = (dir.path() / (std::string(c.name) + ".ttf")).string();
        std::ofstream(path, std::ios::binary)
            .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        auto font = Font::load(path);
        EXPECT_FALSE(font->valid()) << c.name;
        EXPECT_NE(font->problem().find(c.problem), std::string::npos)
            << c.name << ": " << font->problem();
        EXPECT_NE(font->problem().find(path), std::string::npos) << c.name;
        std::vector<GlyphQuad> quads;
        EXPECT_EQ(font->layout("text", 20.0f, {0, 0}, TextAlign::UpperLeft, false, quads),
                  glm::vec2(0.0f))
            << c.name;
    }
    EXPECT_FALSE(Font::load((dir.path() / "missing.ttf").string())->valid());
}

TEST(FontTest, AtlasKeepsItsGlyphsWhenReleasedAndWhenItGrows) {
    auto font = Font::load(data_path(Font::default_font_file));
    ASSERT_TRUE(font->valid());
    std::vector<GlyphQuad> quads;
    font->layout("Tg", 40.0f, glm::vec2(0.0f), TextAlign::UpperLeft, false, quads);
    TexturePtr first = font->atlas();
    const std::vector<std::uint8_t> drawn = first->pixels();
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), 0), static_cast<long>(drawn.size()));
    first->release_pixels();
    EXPECT_EQ(first->pixels(), drawn);

    // Large glyphs fill the first atlas; a taller one takes over with the
    // old glyphs in its first rows, and later glyphs leave the old one be.
    for (int size = 120; font->atlas() == first && size < 400; size += 20)
        font->layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", static_cast<float>(size), glm::vec2(0.0f),
                     TextAlign::UpperLeft, false, quads);
    TexturePtr grown = font->atlas();
    ASSERT_NE(grown, first);
    ASSERT_GT(grown->height(), first->height());
    const std::vector<std::uint8_t> old = first->pixels();
    font->layout("0123456789", 60.0f, glm::vec2(0.0f), TextAlign::UpperLeft, false, quads);
    first->release_pixels();
    EXPECT_EQ(first->pixels(), old);
    const std::vector<std::uint8_t> now = grown->pixels();
    grown->release_pixels();
    EXPECT_EQ(grown->pixels(), now);
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] != 0) {
            ASSERT_EQ(now[i], old[i]) << "byte " << i;
        }
}

TEST(FontTest, EveryGlyphLiesInsideItsAtlasThroughManySizes) {
    auto font = Font::load(data_path(Font::default_font_file));
    ASSERT_TRUE(font->valid());
    // Tall sizes fill the atlas to its tallest, so fresh ones follow, each
    // opened by a glyph taller than the atlas a font starts with. One glyph a
    // layout, so the atlas its quad is checked against is the one it went to.
    int fresh = 0;
    int last_height = font->atlas()->height();
    for (int size = 200; size <= 512 && fresh < 3; size += 3)
        for (const char* glyph : {"W", "|", "\u00c5", "g"}) {
            SCOPED_TRACE(std::to_string(size) + " " + glyph);
            std::vector<GlyphQuad> quads;
            font->layout(glyph, static_cast<float>(size), glm::vec2(0.0f), TextAlign::UpperLeft,
                         false, quads);
            TexturePtr atlas = font->atlas();
            if (atlas->height() < last_height) ++fresh;
            last_height = atlas->height();
            ASSERT_EQ(quads.size(), 1u);
            const glm::vec4 uv = quads[0].uv;
            ASSERT_GE(uv.x, 0.0f);
            ASSERT_GE(uv.y, 0.0f);
            ASSERT_LE(uv.z, 1.0f);
            ASSERT_LE(uv.w, 1.0f);
            // The bitmap is there, not left blank or written elsewhere.
            const std::vector<std::uint8_t>& px = atlas->pixels();
            const auto w = static_cast<float>(atlas->width());
            const auto h = static_cast<float>(atlas->height());
            long lit = 0;
            for (auto y = std::lround(uv.y * h); y < std::lround(uv.w * h); ++y)
                for (auto x = std::lround(uv.x * w); x < std::lround(uv.z * w); ++x)
                    lit += px[static_cast<std::size_t>(y * atlas->width() + x) * 4] != 0;
            EXPECT_GT(lit, 0);
        }
    EXPECT_EQ(fresh, 3);
}

}  // namespace
