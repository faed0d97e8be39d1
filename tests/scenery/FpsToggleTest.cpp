// SPDX-License-Identifier: MIT
// The frame-rate overlay: hidden at first, F3 shows and hides it.
#include <gtest/gtest.h>

#include "SceneryWorld.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "scenery/HUDFPS.hpp"
#include "screens/FpsOverlay.hpp"

using namespace treadfire;

// Drives the overlay with key events and counted frames, and judges it by whether the label, found
// by name under the persistent root, is active in the hierarchy.
TEST(FpsToggle, F3ShowsAndHidesTheOverlay) {
    treadfire::testing::SceneryWorld s;
    s.world.add_system<engine::UiSystem>(s.world);
    EXPECT_EQ(engine::key_from_name("f3"), engine::Key::F3);  // scripts' "key f3"
    engine::GameObject& root = content::add_fps_overlay(s.world);
    EXPECT_TRUE(root.persistent());
    auto* label = root.find_child("HUDFPS");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->get_component<HUDFPS>(), nullptr);
    // Down and up are queued together, so a call is one full tap and flips the overlay once.
    auto press = [&] {
        s.input.push_key(engine::Key::F3, true);
        s.input.push_key(engine::Key::F3, false);
        s.frames(2);
    };
    s.frames(30);
    EXPECT_FALSE(label->active_in_hierarchy());
    press();
    EXPECT_TRUE(label->active_in_hierarchy());
    // At 1/60 s a frame, 30 frames fill one half-second refresh, so the label now holds a measured
    // rate.
    s.frames(30);
    EXPECT_EQ(label->get_component<engine::Text>()->text, "60.00 FPS");
    press();
    EXPECT_FALSE(label->active_in_hierarchy());
    press();
    EXPECT_TRUE(label->active_in_hierarchy());
}
