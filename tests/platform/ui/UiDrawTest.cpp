// SPDX-License-Identifier: MIT
// What the UI draws: image fill, tints, alpha, and text glyphs (Cyrillic).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "platform/ui/UiRaster.hpp"

using namespace engine;
using ui::RectPlacement;

namespace {

// Checks what the UI hands over for drawing, without a GL context. frame() steps the world by 1/60
// s, which rebuilds the draw list from the canvas tree; tests then inspect its quads or paint them
// into a software raster and count red pixels. A change to a widget therefore shows only after the
// next frame(). The canvas is used at 1280 x 720 with one unit per pixel, so layout numbers can be
// compared with pixels directly. The world is declared first because the systems and the canvas
// are built from it.
struct UiDrawTest : ::testing::Test {
    World world;
    Input& input = world.add_system<Input>();
    UiSystem& ui = world.add_system<UiSystem>(world);
    Canvas& canvas = ui::make_canvas(world, "Canvas");
    GameObject& root = canvas.game_object();

    void frame() { world.frame(1.0 / 60.0); }
};

// Pixels of `r` inside `rect` (x, y, w, h) whose red is above `threshold`.
int count_red(test::Raster& r, glm::ivec4 rect, float threshold = 0.5f) {
    int n = 0;
    // In this rect z is the width and w the height. Far edges are exclusive and nothing is
    // clipped, so the rect must lie within the raster.
    for (int y = rect.y; y < rect.y + rect.w; ++y)
        for (int x = rect.x; x < rect.x + rect.z; ++x)
            if (r.at(x, y).r > threshold) ++n;
    return n;
}

}  // namespace

TEST_F(UiDrawTest, HalfFilledImageCoversTheLeftHalfOfItsRect) {
    // Anchor and pivot are both top left and y points up in the layout, so the offset (20, -20)
    // becomes screen point (20, 20).
    Image& bar = ui::make_image(
        root, "bar", RectPlacement::at({0, 1}, {20, -20}, {400, 40}, {0, 1}), {1, 0, 0, 1});
    bar.type = ImageType::Filled;
    bar.fill_amount = 0.5f;
    frame();
    ASSERT_EQ(ui.draw_list().quads.size(), 1u);
    const UiQuad& q = ui.draw_list().quads[0];
    EXPECT_EQ(q.corners[0], glm::vec2(20, 20));
    // Corner 2 is the bottom right: 20 + 400 * 0.5 = 220 across and 20 + 40 = 60 down.
    EXPECT_EQ(q.corners[2], glm::vec2(220, 60));
    EXPECT_FLOAT_EQ(q.uv.z, 0.5f) << "the sprite is cut, not squeezed";

    test::Raster r(1280, 720);
    r.draw(ui.draw_list());
    // An exact count works because the quad's edges fall on whole pixels: 200 x 40 = 8000.
    EXPECT_EQ(count_red(r, {20, 20, 400, 40}), 200 * 40);

    // Out-of-range fills are clamped; a simple image ignores the fill.
    for (auto [fill, width] : {std::pair{-1.0f, 0.0f}, std::pair{2.0f, 400.0f}}) {
        // -1 acts as 0 and gives no width; 2 acts as 1 and gives the full 400.
        bar.fill_amount = fill;
        EXPECT_FLOAT_EQ(
            bar.filled_rect(bar.game_object().get_component<RectTransform>()->screen_rect()).z,
            width);
    }
    bar.type = ImageType::Simple;
    bar.fill_amount = 0.1f;
    frame();
    // The full right edge again, 20 + 400, although the fill amount is 0.1.
    EXPECT_EQ(ui.draw_list().quads[0].corners[2].x, 420.0f);
}

// A sliced card keeps its corners at their own size however large it is
// drawn: only the middle stretches.
TEST_F(UiDrawTest, SlicedImageKeepsItsEdgesAtTheirSize) {
    auto sprite = std::make_shared<Texture>(64, 64);
    Image& card =
        ui::make_image(root, "card", RectPlacement::at({0, 1}, {100, -50}, {800, 400}, {0, 1}),
                       {1, 1, 1, 1}, sprite);
    card.slice = 16.0f;
    frame();
    const auto& quads = ui.draw_list().quads;
    ASSERT_EQ(quads.size(), 9u);
    // Corners: 16 pixels of sprite (a quarter of it) over 16 pixels of screen.
    EXPECT_EQ(quads[0].corners[0], glm::vec2(100, 50));
    EXPECT_EQ(quads[0].corners[2], glm::vec2(116, 66));
    EXPECT_FLOAT_EQ(quads[0].uv.z, 0.25f);
    EXPECT_EQ(quads[8].corners[2], glm::vec2(900, 450));
    EXPECT_FLOAT_EQ(quads[8].uv.x, 0.75f);
    // The middle takes the rest; together the pieces cover the rectangle once.
    EXPECT_EQ(quads[4].corners[0], glm::vec2(116, 66));
    EXPECT_EQ(quads[4].corners[2], glm::vec2(884, 434));
    float area = 0.0f;
    for (const UiQuad& q : quads)
        area += (q.corners[2].x - q.corners[0].x) * (q.corners[2].y - q.corners[0].y);
    EXPECT_FLOAT_EQ(area, 800.0f * 400.0f);
    // Smaller than two edges: the edges shrink to meet in the middle.
    card.game_object().get_component<RectTransform>()->size_delta = {20, 400};
    frame();
    EXPECT_EQ(ui.draw_list().quads.size(), 6u);
    EXPECT_EQ(ui.draw_list().quads[0].corners[2].x, 110.0f);
}

TEST_F(UiDrawTest, DrawOrderTintAndAlphaFollowTheTree) {
    // Created before the button and its parent, so it is drawn first and its alpha carries down to
    // the button.
    PanelGroup& panel = ui::make_panel(root, "panel", RectPlacement::fill(), {0, 0, 1, 1});
    Button& b =
        ui::make_button(panel.game_object(), "b",
                        RectPlacement::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "", {1, 1, 1, 1});
    panel.alpha = 0.5f;
    // The touch hits the centre of the button, which spans 540 to 740 by 320 to 400. It is never
    // released, so the button is still pressed when the quads are read.
    input.push_touch_down(0, {640, 360});
    frame();
    const auto& quads = ui.draw_list().quads;
    // The empty label draws nothing; the pressed button has the focus, whose
    // outline (two rings of four sides) comes last, over everything.
    ASSERT_EQ(quads.size(), 2u + 8u);
    EXPECT_EQ(quads[0].color, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(quads[1].color, b.pressed_color * glm::vec4(1, 1, 1, 0.5f)) << "pressed tint";
    EXPECT_EQ(ui.focused(), &b.game_object());
    for (std::size_t i = 2; i < quads.size(); ++i) {
        EXPECT_LE(quads[i].color.a, 0.5f) << "fades with its panel";
        // True only for a quad strictly inside the button on all four sides, which an outline side
        // must not be.
        EXPECT_FALSE(quads[i].corners[0].x > 540 && quads[i].corners[2].x < 740 &&
                     quads[i].corners[0].y > 320 && quads[i].corners[2].y < 400)
            << "around the button, not over it";
    }
    panel.alpha = 0.0f;
    frame();
    // Fully faded widgets add no quads at all, and the focus outline goes with them.
    EXPECT_TRUE(ui.draw_list().quads.empty());
}

TEST_F(UiDrawTest, CyrillicTextLaysOutToGlyphsWithCoverage) {
    auto font = Font::default_font();
    ASSERT_TRUE(font->valid()) << "DejaVu Sans missing";
    std::vector<GlyphQuad> quads;
    glm::vec2 size = font->layout("ПАУЗА", 48, {0, 0}, TextAlign::UpperLeft, false, quads);
    ASSERT_EQ(quads.size(), 5u);
    // Five capitals at size 48 should average more than half the size in width, 120 in total.
    EXPECT_GT(size.x, 48 * 2.5f);
    // Real glyphs, not one placeholder box: four different letters.
    std::set<std::tuple<float, float>> distinct;
    // A glyph's place in the atlas identifies it: both letters А share one cell, so five quads
    // give four distinct corners.
    for (auto& q : quads) distinct.insert({q.uv.x, q.uv.y});
    EXPECT_EQ(distinct.size(), 4u);
    TexturePtr atlas = font->atlas();
    for (auto& q : quads) {
        EXPECT_GT(q.max.x, q.min.x);
        int covered = 0;
        // The uv rect holds two corners, not a corner and a size, so scaling it by the atlas size
        // gives the glyph's pixel range.
        for (int y = static_cast<int>(q.uv.y * atlas->height()); y < q.uv.w * atlas->height(); ++y)
            for (int x = static_cast<int>(q.uv.x * atlas->width()); x < q.uv.z * atlas->width();
                 ++x)
                if (atlas->pixel(x, y).r > 128) ++covered;
        EXPECT_GT(covered, 20);
    }

    // Through the UI: red text on black leaves red pixels inside its rect.
    ui::make_text(root, "PAUSE", RectPlacement::at({0.5f, 0.5f}, {0, 0}, {400, 100}), "ПАУЗА", 64,
                  TextAlign::MiddleCenter, {1, 0, 0, 1});
    frame();
    for (const UiQuad& q : ui.draw_list().quads) EXPECT_TRUE(q.alpha_mask);
    test::Raster r(1280, 720);
    r.draw(ui.draw_list());
    // The 400 x 100 rect centred on 1280 x 720 starts at (440, 310); the next check makes sure no
    // ink rises above it.
    EXPECT_GT(count_red(r, {440, 310, 400, 100}), 1000);
    EXPECT_EQ(count_red(r, {0, 0, 1280, 310}), 0);
}

TEST_F(UiDrawTest, TextWrapsAndAligns) {
    auto font = Font::default_font();
    float lh = font->line_height(20);
    std::vector<GlyphQuad> quads;
    // Three words that fit one per line in a narrow box.
    glm::vec2 size =
        font->layout("one two three", 20, {70, 200}, TextAlign::MiddleCenter, true, quads);
    EXPECT_FLOAT_EQ(size.y, 3 * lh);
    EXPECT_LE(size.x, 70);
    // 3 + 3 + 5 letters.
    EXPECT_EQ(quads.size(), 11u) << "spaces draw nothing";
    // Starts inside out, so the first glyph sets both bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& q : quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
    // The middle of the 70 x 200 box is (35, 100). Glyph shapes do not fill their line evenly,
    // hence the tolerances.
    EXPECT_NEAR((lo.x + hi.x) / 2, 35, 3) << "centred across";
    EXPECT_NEAR((lo.y + hi.y) / 2, 100, lh / 2) << "centred down";
    // No wrapping: one line. Newlines always break.
    quads.clear();
    EXPECT_FLOAT_EQ(
        font->layout("one two three", 20, {70, 0}, TextAlign::UpperLeft, false, quads).y, lh);
    EXPECT_FLOAT_EQ(font->measure("a\nb", 20).y, 2 * lh);
    // A word longer than the box is broken, and bad UTF-8 still lays out.
    EXPECT_GE(font->layout("WWWWWWWWWW", 20, {40, 0}, TextAlign::UpperLeft, true, quads).y, 3 * lh);
    quads.clear();
    // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte character that the string's end
    // cuts off. With the letter, that makes three glyphs.
    font->layout("a\xff\xc3", 20, {0, 0}, TextAlign::UpperLeft, false, quads);
    EXPECT_EQ(quads.size(), 3u) << "one replacement glyph per bad byte";
}

TEST_F(UiDrawTest, BestFitShrinksTextSoNoWordIsSplit) {
    // The number of lines a text was drawn on: gaps of more than half a
    // line between its glyphs' tops.
    auto lines_drawn = [&](float size) {
        // Brings the current label into the draw list; without it the quads would be those of an
        // earlier frame.
        frame();
        std::vector<float> tops;
        for (const UiQuad& q : ui.draw_list().quads) tops.push_back(q.corners[0].y);
        // Sorting puts glyphs of one line next to each other whatever order they were drawn in.
        // Tops within a line differ a little by letter shape, so at size 28 only a step above 14
        // counts as a new line.
        std::sort(tops.begin(), tops.end());
        std::size_t lines = tops.empty() ? 0 : 1;
        for (std::size_t i = 1; i < tops.size(); ++i)
            if (tops[i] - tops[i - 1] > size * 0.5f) ++lines;
        return lines;
    };
    struct Case {
        const char* name;
        const char* words;
        glm::vec2 box;
        // `best_fit` is the input; `shrinks` and `lines` are the expected results, whether the
        // size drops below 28 and how many lines are drawn.
        bool best_fit;
        bool shrinks;
        std::size_t lines;
    };
    const Case cases[] = {
        {"a long word shrinks onto one line", "КОНФИДЕНЦИАЛЬНОСТИ", {200, 70}, true, true, 1},
        {"without best fit it is split", "КОНФИДЕНЦИАЛЬНОСТИ", {200, 70}, false, false, 2},
        {"words wrap whole and shrink to fit the height",
         "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ",
         {240, 70},
         true,
         true,
         2},
        {"a text that fits keeps its size", "OPEN ALL", {240, 70}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text& t = ui::make_text(root, "Label", RectPlacement::at({0.5f, 0.5f}, {0, 0}, c.box),
                                c.words, 28);
        t.best_fit = c.best_fit;
        // Scale 1 matches the canvas here, so the fitted size is also the drawn size that
        // lines_drawn() needs for its threshold.
        const float fitted = t.fitted_size(c.box, 1.0f);
        EXPECT_EQ(fitted < 28.0f, c.shrinks) << fitted;
        // Shrinking stops at 14, half of 28.
        EXPECT_GE(fitted, 14.0f) << "no smaller than half the size";
        EXPECT_EQ(lines_drawn(fitted), c.lines);
        // lines_drawn() counts every quad on the canvas, so the label must be gone, with a frame
        // run after its removal, before the next case adds its own.
        world.destroy(&t.game_object());
        frame();
    }
}
