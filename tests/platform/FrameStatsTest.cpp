// SPDX-License-Identifier: MIT
// --stats: a headless run prints its frame count, the CPU-time percentiles
// and the wall and simulated seconds when it ends, then its slowest frames
// with the one-off jobs they ran.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/FrameNotes.hpp"
#include "engine/core/SceneTable.hpp"

namespace {

// What a headless run of `frames` frames of a one-object scene prints with
// --stats; the scene's build also notes `job` when it is not empty.
std::string stats_of_run(const std::string& tag, int frames, std::string job) {
    // The scenes registered here must not shift the build indices of later tests.
    struct ClearScenes {
        ~ClearScenes() { engine::SceneTable::clear_globals(); }
    } clear_scenes;
    treadfire::testing::TestDir dir{tag};
    engine::GameHooks hooks;
    hooks.register_game = [job] {
        engine::SceneTable::register_global("frame_stats_scene", [job](engine::World& w) {
            w.create("x");
            if (!job.empty()) engine::FrameNotes::note(job);
        });
    };
    std::vector<std::string> args = {
        "treadfire", "--headless", "--frames",         std::to_string(frames),
        "--stats",   "--data-dir", dir.path().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(engine::run_main(static_cast<int>(argv.size()), argv.data(), hooks), 0);
    return ::testing::internal::GetCapturedStdout();
}

TEST(FrameStatsTest, StatsFlagPrintsTheRunsFiguresAtExit) {
    const std::string out = stats_of_run("frame_stats", 6, "");
    const std::string num = R"((\d+\.\d{3}))";
    const std::regex line("frames 6 cpu_ms p50 " + num + " p90 " + num + " p99 " + num + " max " +
                          num + " mean " + num + "\nwall_s " + num + " sim_s 0\\.100\n" +
                          "frame_wall_ms p50 " + num + " p90 " + num + " p99 " + num + " max " +
                          num + "\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << out;
    // Percentiles never fall as they rise toward the maximum.
    EXPECT_LE(std::stod(m[1]), std::stod(m[2]));
    EXPECT_LE(std::stod(m[2]), std::stod(m[3]));
    EXPECT_LE(std::stod(m[3]), std::stod(m[4]));
    EXPECT_LE(std::stod(m[5]), std::stod(m[4]));  // the mean is below the slowest
    EXPECT_LE(std::stod(m[7]), std::stod(m[8]));
    EXPECT_LE(std::stod(m[8]), std::stod(m[9]));
    EXPECT_LE(std::stod(m[9]), std::stod(m[10]));
}

TEST(FrameStatsTest, SlowestFramesAreListedWithTheJobsTheyRan) {
    // Fewer frames than the list holds, so every frame is in it.
    const std::string out = stats_of_run("frame_stats_worst", 3, "painting the sky");
    const std::regex worst(R"(worst frame (\d+) wall_ms (\d+\.\d{3}) cpu_ms \d+\.\d{3}: (.*)\n)");
    std::map<int, std::string> jobs;
    double slower = 1e9;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), worst);
         it != std::sregex_iterator(); ++it) {
        jobs[std::stoi((*it)[1])] = (*it)[3];
        EXPECT_LE(std::stod((*it)[2]), slower) << "slowest first";
        slower = std::stod((*it)[2]);
    }
    EXPECT_EQ(jobs, (std::map<int, std::string>{
                        {1, "scene frame_stats_scene, painting the sky"}, {2, "-"}, {3, "-"}}))
        << out;
}

}  // namespace
