// SPDX-License-Identifier: MIT
// With a display, the OS services report the window's size (not the
// headless stand-in's), so the game's resolution setting sees the real screen.
#include <gtest/gtest.h>

#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/os/HeadlessScreen.hpp"
#include "engine/os/OsServices.hpp"

TEST(AppScreen, OsServicesSeeTheDisplay) {
    treadfire::testing::TestDir dir("app_screen");
    engine::Options o;
    o.headless = true;
    o.gl = true;
    o.size = {640, 360};
    o.data_dir = dir.path().string();
    o.scene = "app_screen_test";
    engine::GameHooks hooks;
    hooks.register_game = [] {
        engine::SceneTable::register_global("app_screen_test",
                                            [](engine::World& world) { world.create("x"); });
    };
    engine::App app(o, hooks);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    auto* os = app.world().system<engine::OsServices>();
    ASSERT_NE(os, nullptr);
    // The display answers, not the stand-in that only records requests.
    EXPECT_EQ(dynamic_cast<const engine::HeadlessScreen*>(&os->screen()), nullptr);
    EXPECT_EQ(os->screen_size(), glm::ivec2(640, 360));
}
