// SPDX-License-Identifier: MIT
// The frame-rate display: what it shows, how often, and what frozen frames do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneryWorld.hpp"
#include "engine/ui/Text.hpp"
#include "scenery/HUDFPS.hpp"

using namespace treadfire;

namespace {

struct FpsFixture : ::testing::Test, treadfire::testing::SceneryWorld {
    engine::Text& text = world.create("HUDFPS").add_component<engine::Text>();
    HUDFPS& fps = text.game_object().add_component<HUDFPS>();

    // Frames run until the next refresh (the frame counter of the display
    // back at 0), at most `limit`; returns how many ran.
    int until_refresh(const std::vector<double>& dts, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            world.frame(dts[static_cast<std::size_t>(n - 1) % dts.size()]);
            if (fps.frames == 0) return n;
        }
        return -1;
    }
};

}  // namespace

TEST(HUDFPSFormat, TwoDecimalsThenFPS) {
    EXPECT_EQ(HUDFPS::format(59.871f), "59.87 FPS");
    EXPECT_EQ(HUDFPS::format(60.0f), "60.00 FPS");
    EXPECT_EQ(HUDFPS::format(144.996f), "145.00 FPS");
}

TEST_F(FpsFixture, ShowsTheRealRateAtEveryTimeScale) {
    struct Case {
        const char* what;
        float time_scale;
        std::vector<double> real_dts;  // repeated
        const char* shown;
        int frames_per_refresh;
    };
    const Case cases[] = {
        {"steady 60 at scale 1: every 0.5 s", 1.0f, {1.0 / 60}, "60.00 FPS", 30},
        {"steady 60 at scale 0.5: every 1 s of real time", 0.5f, {1.0 / 60}, "60.00 FPS", 60},
        {"steady 30", 1.0f, {1.0 / 30}, "30.00 FPS", 15},
        // The mean of the per-frame rates, not frames over time (60).
        {"alternating 40 and 120", 1.0f, {1.0 / 40, 1.0 / 120}, "80.00 FPS", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.time().time_scale = c.time_scale;
        fps.timeleft = fps.updateInterval;
        fps.accum = 0.0f;
        fps.frames = 0;
        text.text.clear();
        for (int refresh = 0; refresh < 2; ++refresh) {
            EXPECT_EQ(until_refresh(c.real_dts), c.frames_per_refresh);
            EXPECT_EQ(text.text, c.shown);
            EXPECT_FLOAT_EQ(fps.timeleft, fps.updateInterval);
        }
    }
}

TEST_F(FpsFixture, FrozenFramesAddNothingAndKeepTheLastValue) {
    ASSERT_EQ(until_refresh({1.0 / 60}), 30);
    ASSERT_EQ(text.text, "60.00 FPS");
    frames(10);
    const int counted = fps.frames;
    const float left = fps.timeleft;
    world.time().time_scale = 0.0f;
    frames(300);
    EXPECT_EQ(fps.frames, counted);
    EXPECT_FLOAT_EQ(fps.timeleft, left);
    EXPECT_TRUE(std::isfinite(fps.accum));
    EXPECT_EQ(text.text, "60.00 FPS");
    world.time().time_scale = 1.0f;
    // The third of a second left takes 10 frames of 1/30 s; the mean is of
    // the 10 frames at 60 and these 10 at 30, the frozen ones left out.
    EXPECT_EQ(until_refresh({1.0 / 30}), 10);
    EXPECT_EQ(text.text, "45.00 FPS");
}
