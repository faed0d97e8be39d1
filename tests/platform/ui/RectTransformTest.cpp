// SPDX-License-Identifier: MIT
// Canvas scaling and rect layout: anchors, pivot, scale, projection.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"

using namespace engine;
using ui::RectPlacement;

namespace {

struct RectTransformTest : ::testing::Test {
    World world;
    UiSystem& ui = world.add_system<UiSystem>(world);
    Canvas& canvas = ui::make_canvas(world, "Canvas");
    GameObject& root = canvas.game_object();
};

void expect_rect(glm::vec4 got, glm::vec4 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
    EXPECT_NEAR(got.z, want.z, 1e-3) << "w";
    EXPECT_NEAR(got.w, want.w, 1e-3) << "h";
}

}  // namespace

TEST_F(RectTransformTest, CanvasFitsTheReferenceWithAFloor) {
    // The smaller of height / 720 and width / 1280; a portrait screen fits
    // the reference turned on its side (720 x 1280); then times the
    // player's interface size, the floor applying before it, a larger size
    // leaving at least 680 units across.
    struct Case {
        glm::ivec2 screen;
        float ui_scale;
        float scale;
    };
    for (Case c : {Case{{1280, 720}, 1.0f, 1.0f}, Case{{1920, 1080}, 1.0f, 1.5f},
                   Case{{2960, 1440}, 1.0f, 2.0f}, Case{{960, 720}, 1.0f, 0.75f},
                   Case{{2560, 1080}, 1.0f, 1.5f}, Case{{720, 1280}, 1.0f, 1.0f},
                   Case{{1080, 1920}, 1.0f, 1.5f}, Case{{600, 960}, 1.0f, 0.75f},
                   Case{{720, 720}, 1.0f, 0.5625f}, Case{{640, 360}, 1.0f, 0.5f},
                   Case{{320, 180}, 1.0f, 0.5f}, Case{{1280, 720}, 1.5f, 1.5f},
                   Case{{1024, 768}, 1.5f, 1.2f}, Case{{720, 1280}, 0.8f, 0.8f},
                   Case{{720, 1280}, 1.5f, 720.0f / 680.0f},
                   Case{{600, 960}, 1.5f, 600.0f / 680.0f}, Case{{640, 360}, 1.5f, 0.75f}}) {
        world.set_screen_size(c.screen);
        ui.set_ui_scale(c.ui_scale);
        EXPECT_FLOAT_EQ(canvas.scale_factor(), c.scale)
            << c.screen.x << "x" << c.screen.y << " at " << c.ui_scale;
    }
    // Sized for the hand (touch sticks), a canvas keeps its size at any text size.
    canvas.follows_ui_scale = false;
    world.set_screen_size({1280, 720});
    ui.set_ui_scale(1.5f);
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.0f);
}

TEST_F(RectTransformTest, PortraitScreenGivesTheCanvasTheWholeWindow) {
    world.set_screen_size({1080, 1920});
    const float k = 1.5f;  // pixels per unit: 720 units across
    expect_rect(canvas.view_rect(), {0, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(canvas.size().x, 720.0f);
    EXPECT_FLOAT_EQ(canvas.size().y, 1280.0f);
    RectTransform& corner =
        ui::make_rect(root, "corner", RectPlacement::at({0, 1}, {0, 0}, {128, 72}, {0, 1}));
    expect_rect(corner.screen_rect(), {0, 0, 128 * k, 72 * k});
    // A press lands where the element is drawn, in the bar above the 3D band too.
    const glm::vec2 c = canvas.from_screen({64 * k, 36 * k});
    EXPECT_NEAR(c.x, 64.0f, 1e-3f);
    EXPECT_NEAR(c.y, canvas.size().y - 36.0f, 1e-3f);
}

// A card taller than its parent scrolls inside it rather than running off
// both ends: its top starts at the band's top, `scroll` moves it up to
// where its bottom meets the band's bottom, and no further either way.
TEST_F(RectTransformTest, ACardTallerThanItsParentScrollsInIt) {
    world.set_screen_size({1280, 720});
    const float m = RectTransform::scroll_margin;
    RectTransform& card =
        ui::make_rect(root, "card", RectPlacement::at({0.5f, 0.5f}, {0, 0}, {600, 1000}));
    // Not marked: centred, both ends off the screen.
    expect_rect(card.screen_rect(), {340, -140, 600, 1000});
    EXPECT_FLOAT_EQ(card.scroll_range(), 0.0f);
    card.scroll_to_fit = true;
    const float range = 1000 - (720 - 2 * m);
    EXPECT_FLOAT_EQ(card.scroll_range(), range);
    struct Case {
        float by;
        float top;  // screen pixels
    };
    for (Case c : {Case{0, m}, Case{100, m - 100}, Case{1e6f, m - range}, Case{-50, m - range + 50},
                   Case{-1e6f, m}}) {
        card.scroll_by(c.by);
        EXPECT_NEAR(card.screen_rect().y, c.top, 1e-3f) << "after " << c.by;
    }
    // A scroll left from a taller card counts from where the card shows.
    card.scroll = range + 500;
    card.scroll_by(-50);
    EXPECT_NEAR(card.screen_rect().y, m - range + 50, 1e-3f);
    // A card that fits stays where it is put, whatever its scroll.
    card.size_delta.y = 400;
    card.scroll = 50;
    expect_rect(card.screen_rect(), {340, 160, 600, 400});
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectOnScreen) {
    world.set_screen_size({1920, 1080});  // 1.5 px per unit; canvas 1280 x 720 units
    // Top-right corner, 20 units in, pivot at the element's top-right.
    RectTransform& corner =
        ui::make_rect(root, "corner", RectPlacement::at({1, 1}, {-20, -20}, {200, 100}, {1, 1}));
    expect_rect(corner.screen_rect(), {1920 - 30 - 300, 30, 300, 150});
    // Stretched with a 10 unit inset.
    RectTransform& stretched = ui::make_rect(root, "fill", RectPlacement::fill(10));
    expect_rect(stretched.screen_rect(), {15, 15, 1920 - 30, 1080 - 30});
    // A pivot change at run time moves the rect around its anchored position.
    corner.pivot = {0.5f, 0.5f};
    expect_rect(corner.screen_rect(), {1920 - 30 - 150, 30 - 75, 300, 150});
    // Children lay out in their parent's rect.
    RectTransform& child =
        ui::make_rect(corner.game_object(), "child", RectPlacement::stretch({0, 0}, {0.5f, 1}));
    expect_rect(child.screen_rect(), {1920 - 30 - 150, 30 - 75, 150, 150});
}

TEST_F(RectTransformTest, LocalScaleScalesTheSubtreeAboutThePivot) {
    RectTransform& panel =
        ui::make_rect(root, "panel", RectPlacement::at({0.5f, 0.5f}, {0, 0}, {400, 200}));
    RectTransform& child = ui::make_rect(panel.game_object(), "child",
                                         RectPlacement::at({1, 1}, {-50, -50}, {100, 100}));
    panel.transform().set_local_scale({0.5f, 0.5f, 1});
    expect_rect(panel.screen_rect(), {640 - 100, 360 - 50, 200, 100});
    // Child centre: (200-50, 100-50) from the panel's centre, halved.
    expect_rect(child.screen_rect(), {640 + 75 - 25, 360 - 25 - 25, 50, 50});
}

TEST_F(RectTransformTest, ScreenPointsProjectOntoTheRectAndBack) {
    world.set_screen_size({1920, 1080});
    RectTransform& base =
        ui::make_rect(root, "base", RectPlacement::at({0, 0}, {200, 200}, {240, 240}));
    RectTransform& knob = ui::make_rect(base.game_object(), "knob",
                                        RectPlacement::at({0.5f, 0.5f}, {0, 0}, {80, 80}));
    glm::vec2 centre = base.screen_position();
    EXPECT_NEAR(centre.x, 300, 1e-3);
    EXPECT_NEAR(centre.y, 1080 - 300, 1e-3);

    glm::vec2 local;
    ASSERT_TRUE(base.screen_to_local(centre + glm::vec2(60, -30), local));
    EXPECT_NEAR(local.x, 40, 1e-3);  // 60 px at 1.5 px per unit; screen up is local +y
    EXPECT_NEAR(local.y, 20, 1e-3);
    glm::vec2 back = base.local_to_screen(local);
    EXPECT_NEAR(back.x, centre.x + 60, 1e-3);

    // Moving the knob's pivot to a screen point sets its anchored position.
    knob.set_screen_position(centre + glm::vec2(60, -30));
    EXPECT_NEAR(knob.anchored_position.x, 40, 1e-3);
    EXPECT_NEAR(knob.anchored_position.y, 20, 1e-3);

    // Re-parenting keeps it where it is on screen.
    knob.set_parent(&root, true);
    EXPECT_NEAR(knob.screen_position().x, centre.x + 60, 1e-3);
    EXPECT_NEAR(knob.screen_position().y, centre.y - 30, 1e-3);

    // Scaled to nothing or under no canvas: no projection.
    base.transform().set_local_scale({0, 0, 1});
    EXPECT_FALSE(base.screen_to_local(centre, local));
    GameObject& loose = world.create("loose");
    EXPECT_FALSE(loose.add_component<RectTransform>().screen_to_local(centre, local));
}
