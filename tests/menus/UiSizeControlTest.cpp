// SPDX-License-Identifier: MIT
// The text and interface size: the options' buttons step the stored size
// within its range and every canvas of the world follows at once; a stored
// value off the steps or out of range reads as the nearest size there is.
#include "ScreenFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "menus/UiSizeControl.hpp"

using namespace treadfire;
using treadfire::testing::Screen;

using UiSizeControlTest = treadfire::testing::ScreenFixture;

TEST_F(UiSizeControlTest, TheButtonsStepTheStoredSizeAndEveryCanvasFollows) {
    open(Screen::Options);
    auto* canvas = world.find("MenuCanvas")->get_component<engine::Canvas>();
    auto shown = [&] { return world.find("UiSizeValue")->get_component<engine::Text>()->text; };
    EXPECT_EQ(shown(), "100%");
    EXPECT_FLOAT_EQ(canvas->scale_factor(), 1.0f);
    struct Case {
        const char* button;
        int presses;
        int percent;  // stored and shown after them
    };
    for (Case c : {Case{"UiSizeLarger", 1, 110}, Case{"UiSizeLarger", 6, 150},
                   Case{"UiSizeSmaller", 9, 80}, Case{"UiSizeLarger", 2, 100}}) {
        for (int i = 0; i < c.presses; ++i) go(c.button);
        SCOPED_TRACE(std::string(c.button) + " to " + std::to_string(c.percent));
        EXPECT_EQ(store->get_int(keys::ui_size, -1), c.percent);
        EXPECT_EQ(shown(), std::to_string(c.percent) + "%");
        EXPECT_FLOAT_EQ(ui().ui_scale(), c.percent / 100.0f);
        EXPECT_FLOAT_EQ(canvas->scale_factor(), c.percent / 100.0f);  // at 1280x720
    }
}

TEST_F(UiSizeControlTest, AStoredSizeReadsAsTheNearestStepInRange) {
    struct Case {
        int stored;  // -1: none
        int percent;
    };
    for (Case c : {Case{-1, 100}, Case{120, 120}, Case{95, 100}, Case{84, 80}, Case{300, 150},
                   Case{-5, 80}}) {
        store->load_text(c.stored == -1 ? "" : "int ui_size " + std::to_string(c.stored));
        EXPECT_EQ(UiSizeControl::stored_percent(*store), c.percent) << c.stored;
        UiSizeControl::apply(world);
        EXPECT_FLOAT_EQ(ui().ui_scale(), c.percent / 100.0f) << c.stored;
    }
}
