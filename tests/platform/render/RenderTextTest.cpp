// SPDX-License-Identifier: MIT
// Text on screen through the UI's Font: UI glyph quads and 3D labels leave
// glyph pixels for Cyrillic text.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

// Pixels inside the box that differ clearly from the background colour.
int changed_pixels(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, glm::ivec2 lo,
                   glm::ivec2 hi, glm::u8vec4 background) {
    int n = 0;
    // The box excludes `hi` and is cut to the image, so callers may pass one that reaches past the
    // edges.
    for (int y = std::max(lo.y, 0); y < std::min(hi.y, size.y); ++y)
        for (int x = std::max(lo.x, 0); x < std::min(hi.x, size.x); ++x) {
            // The channels are widened to int first, since a difference of unsigned bytes could
            // not go negative.
            glm::ivec4 d = glm::ivec4(pixel_at(rgba, size, x, y)) - glm::ivec4(background);
            // The comparison yields 0 or 1, which is what gets added. On black, a grey of 31 per
            // channel sums to 93 and counts, while 30 sums to 90 and does not. Alpha is ignored.
            n += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 90;
        }
    return n;
}

// A label of line height 1.5 over the ground, left of the box.
TextMesh& add_label(GlWorld& g, const char* text, glm::vec4 color) {
    GameObject& label = g.world->create("BonusText");
    label.transform().set_position({-5, 1.5f, 0});
    TextMesh& t = label.add_component<TextMesh>();
    t.text = text;
    t.size = 1.5f;
    t.color = color;
    // The component belongs to the world, and the reference lets a test change the label between
    // frames.
    return t;
}

}  // namespace

TEST(RenderText, CyrillicUiTextLeavesGlyphPixels) {
    GlWorld g({320, 180});
    // Without a GL display there is nothing to draw on, so the test is skipped rather than failed.
    if (!g.display) GTEST_SKIP() << g.error;
    auto font = Font::default_font();
    ASSERT_TRUE(font && font->valid());
    std::vector<GlyphQuad> glyphs;
    glm::vec2 extent = font->layout("ПАУЗА", 40.0f, {0, 0}, TextAlign::UpperLeft, false, glyphs);
    ASSERT_EQ(glyphs.size(), 5u);
    const glm::vec2 at{20, 30};
    // Glyph boxes are relative to the layout's origin, so `at` moves them into place. Corners go
    // round from top left through top right and bottom right to bottom left, with y running down.
    for (const GlyphQuad& q : glyphs)
        g.rs().ui_draw_list().quads.push_back({{at + q.min, at + glm::vec2(q.max.x, q.min.y),
                                                at + q.max, at + glm::vec2(q.min.x, q.max.y)},
                                               q.uv,
                                               {1, 1, 1, 1},
                                               font->atlas(),
                                               true});
    g.frame();
    glm::ivec2 size;
    auto rgba = g.pixels(size);
    const glm::u8vec4 black{0, 0, 0, 255};  // no camera: the frame is cleared black
    // `extent` is the size the layout returned, so this box just encloses the text.
    int ink = changed_pixels(rgba, size, glm::ivec2(at), glm::ivec2(at + extent), black);
    int area = static_cast<int>(extent.x * extent.y);
    EXPECT_GT(ink, area / 10) << "glyphs are drawn";
    // Filled boxes instead of letters would cover most of the area. For an area of 6000, the ink
    // has to lie between 600 and 4000.
    EXPECT_LT(ink, area * 2 / 3) << "and are not solid boxes";
    // The text starts at row 30, so the rows 0 to 24 checked here must stay black.
    EXPECT_EQ(changed_pixels(rgba, size, {0, 0}, {320, 25}, black), 0) << "nothing above the text";
}

TEST(RenderText, TextMeshLabelFacesTheCamera) {
    GlWorld g({320, 180});
    if (!g.display) GTEST_SKIP() << g.error;
    ground_box_sun(*g.world);
    g.rs().settings().shadows = false;
    g.frame();
    glm::ivec2 size;
    // This picture without the label is the baseline for the one taken after it is added.
    auto before = g.pixels(size);

    GameObject& label = add_label(g, "ПАУЗА", {1, 1, 0, 1}).game_object();
    g.frame();
    auto after = g.pixels(size);
    glm::vec2 c =
        glm::vec2(Camera::main(*g.world)->world_to_screen_point(label.transform().position()));
    glm::u8vec4 ground = pixel_at(before, size, static_cast<int>(c.x), static_cast<int>(c.y));
    glm::ivec2 lo = glm::ivec2(c) - glm::ivec2(70, 20), hi = glm::ivec2(c) + glm::ivec2(70, 20);
    // The box must be plain ground beforehand, or the changes counted next could not be put down
    // to the label.
    EXPECT_EQ(changed_pixels(before, size, lo, hi, ground), 0);
    EXPECT_GT(changed_pixels(after, size, lo, hi, ground), 100)
        << "the label shows around its object";
}

// An outline rims the glyphs in its colour: a dark ring appears round light
// text on light ground, and none without it.
TEST(RenderText, TextMeshOutlineRimsTheGlyphs) {
    GlWorld g({320, 180});
    if (!g.display) GTEST_SKIP() << g.error;
    ground_box_sun(*g.world);
    // Shadows are off so that shaded ground cannot add to the dark pixels counted below.
    g.rs().settings().shadows = false;
    TextMesh& t = add_label(g, "SPEED", {1, 1, 1, 1});
    // Each call draws a new frame and finds the label again, so the same count can be taken before
    // and after the outline is set.
    auto dark = [&] {
        g.frame();
        glm::ivec2 size;
        auto rgba = g.pixels(size);
        const glm::vec2 c(Camera::main(*g.world)->world_to_screen_point(t.transform().position()));
        int n = 0;
        // This 160 x 50 box is not cut to the image, so a label moved elsewhere must still project
        // at least 80 pixels from the sides and 25 from the top and bottom.
        for (int y = static_cast<int>(c.y) - 25; y < static_cast<int>(c.y) + 25; ++y)
            for (int x = static_cast<int>(c.x) - 80; x < static_cast<int>(c.x) + 80; ++x) {
                const glm::u8vec4 p = pixel_at(rgba, size, x, y);
                // The bytes are promoted to int before adding, so the sum cannot wrap. A grey of
                // 39 sums to 117 and counts as dark; 40 sums to 120 and does not.
                n += p.r + p.g + p.b < 120;
            }
        return n;
    };
    EXPECT_EQ(dark(), 0) << "plain text leaves no dark pixels";
    t.outline = {0, 0, 0, 1};
    EXPECT_GT(dark(), 100) << "the outline rims the glyphs";
}
