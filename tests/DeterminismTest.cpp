// SPDX-License-Identifier: MIT
// A real level played by the autoplay bot for twenty simulated seconds: the
// same seed must give the same state, frame for frame; another seed must not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/app/StateDump.hpp"

namespace {

std::string play(std::uint64_t seed, const std::string& tag) {
    engine::Options o;
    o.headless = true;
    o.seed = seed;
    o.scene = "forest_01";
    treadfire::testing::TestDir dir("determinism_" + tag);
    o.data_dir = dir.string();
    engine::App app(o, treadfire::game_hooks({.autoplay = true}));
    std::string error;
    EXPECT_TRUE(app.start(error)) << error;
    ::testing::internal::CaptureStdout();  // the bot's result lines
    for (int i = 0; i < 20 * 60 && !app.should_stop(); ++i) app.step();
    ::testing::internal::GetCapturedStdout();
    return engine::dump_state(app.world());
}

}  // namespace

TEST(Determinism, SameSeedSameLevelState) {
    std::string a = play(3, "a");
    std::string b = play(3, "b");
    std::string c = play(4, "c");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::printf("state hash %zx\n", std::hash<std::string>{}(a));
}
