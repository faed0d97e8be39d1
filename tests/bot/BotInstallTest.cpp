// SPDX-License-Identifier: MIT
// The bot as the binary installs it: a headless run with levels left to play
// goes on from one location to the next, and ends, with a line saying so, at
// the last level instead of waiting in the menu.
#include <gtest/gtest.h>

#include <string>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"

TEST(BotInstall, ARunEndsAtTheLastLevelAndGoesOnAcrossLocations) {
    struct Case {
        const char* scene;
        int levels;
        std::string out;  // what the run prints, the figures left out
    };
    const std::uint64_t most_frames = 60ull * 60 * 20;  // far beyond what the levels take
    for (const Case& c : {Case{"desert_21", 3,
                               "desert_21 won\n"
                               "desert_21 is the last level: the run ends after 1 of 3 levels\n"},
                          Case{"forest_21", 2, "forest_21 won\nwinter_01 won\n"}}) {
        SCOPED_TRACE(c.scene);
        treadfire::testing::TestDir dir("bot_last_level");
        engine::Options o;
        o.headless = true;
        o.seed = 1;
        o.scene = c.scene;
        o.data_dir = dir.string();
        o.frames = most_frames;
        engine::GameHooks hooks = treadfire::game_hooks({.autoplay = true, .levels = c.levels});
        std::uint64_t frames = 0;
        hooks.after_frame = [after = hooks.after_frame, &frames](engine::World& w) {
            frames = w.time().frame_count;
            return after(w);
        };
        engine::App app(o, hooks);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(app.run(), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // "forest_21 won 83.4 s kills 3 shots 41" read as "forest_21 won".
        std::string shown;
        for (std::size_t at = 0; at < out.size();) {
            std::size_t end = out.find('\n', at);
            std::string line = out.substr(at, end - at);
            if (auto won = line.find(" won "); won != std::string::npos) line.resize(won + 4);
            shown += line + "\n";
            at = end == std::string::npos ? out.size() : end + 1;
        }
        EXPECT_EQ(shown, c.out);
        EXPECT_LT(frames, most_frames);
    }
}
