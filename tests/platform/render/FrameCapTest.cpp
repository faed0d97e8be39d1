// SPDX-License-Identifier: MIT
// The window's frame cap: a fixed cap the player chose, else the display's
// refresh rate (with vsync), else the game's target frame rate.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/display/SdlDisplay.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

TEST(FrameCap, FixedCapThenRefreshRateThenFallback) {
    struct Row {
        int fixed, refresh, fallback, cap;
    };
    const Row rows[] = {
        {0, 144, 60, 144},   // the display's rate, not the game's 60
        {0, 75, 60, 75},     //
        {0, 0, 60, 60},      // a display that gives no rate
        {30, 144, 60, 30},   // a fixed cap wins, below the refresh rate
        {240, 60, 60, 240},  // and above it
        {-1, 120, 60, 120},  // nonsense counts as no fixed cap
    };
    for (const Row& r : rows)
        EXPECT_EQ(SdlDisplay::choose_frame_cap(r.fixed, r.refresh, r.fallback), r.cap)
            << r.fixed << " " << r.refresh << " " << r.fallback;
}

TEST(FrameCap, TheDisplayFollowsTheSettings) {
    GlWorld g;
    if (!g.display) GTEST_SKIP() << "no offscreen GL: " << g.error;
    // create_display hands the display the world's render settings.
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
    g.frame();
    EXPECT_EQ(g.display->frame_cap(60), SdlDisplay::choose_frame_cap(0, refresh, 60));
    g.rs().settings().frame_cap = 90;
    g.frame();
    EXPECT_EQ(g.display->frame_cap(60), 90);
    EXPECT_FALSE(g.display->vsync()) << "offscreen frames never wait";
    g.rs().settings().frame_cap = 0;
    g.frame();
    EXPECT_EQ(g.display->frame_cap(60), SdlDisplay::choose_frame_cap(0, refresh, 60));
}
