// SPDX-License-Identifier: MIT
// --stats: a headless run prints its frame count, the CPU-time percentiles
// and the wall and simulated seconds when it ends.
#include <gtest/gtest.h>

#include <regex>

#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTable.hpp"

namespace {

TEST(FrameStatsTest, StatsFlagPrintsTheRunsFiguresAtExit) {
    // The scenes registered here must not shift the build indices of later tests.
    struct ClearScenes {
        ~ClearScenes() { engine::SceneTable::clear_globals(); }
    } clear_scenes;
    treadfire::testing::TestDir dir{"frame_stats"};
    engine::GameHooks hooks;
    hooks.register_game = [] {
        engine::SceneTable::register_global("frame_stats_scene",
                                            [](engine::World& w) { w.create("x"); });
    };
    std::vector<std::string> args = {"treadfire", "--headless", "--frames",         "6",
                                     "--stats",   "--data-dir", dir.path().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(engine::run_main(static_cast<int>(argv.size()), argv.data(), hooks), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string num = R"((\d+\.\d{3}))";
    const std::regex line("frames 6 cpu_ms p50 " + num + " p90 " + num + " p99 " + num + " max " +
                          num + "\nwall_s " + num + " sim_s 0\\.100\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << out;
    // Percentiles never fall as they rise toward the maximum.
    EXPECT_LE(std::stod(m[1]), std::stod(m[2]));
    EXPECT_LE(std::stod(m[2]), std::stod(m[3]));
    EXPECT_LE(std::stod(m[3]), std::stod(m[4]));
}

}  // namespace
