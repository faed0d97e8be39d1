// SPDX-License-Identifier: MIT
// The replays the data folder keeps: a level's last and best runs, and the
// bound the options set, pruning the oldest last runs before any best.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TestDirs.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "replay/Replay.hpp"
#include "replay/ReplayShelf.hpp"

namespace {

using treadfire::replay::Replay;
using treadfire::replay::ReplayShelf;
namespace fs = std::filesystem;

}  // namespace

TEST(ReplayShelf, KeepsLastAndBestAndPrunesTheOldestLastRunsFirst) {
    treadfire::testing::TestDir dir("replay_shelf");
    const std::string folder = (dir.path() / "replays").string();
    Replay run;
    run.first_scene = "forest_01";
    run.frames.resize(3);
    ReplayShelf::keep(folder, run, "forest_01", true, 10);
    ReplayShelf::keep(folder, run, "forest_02", false, 10);
    EXPECT_FALSE(ReplayShelf::best_of(folder, "forest_01").empty());
    EXPECT_TRUE(ReplayShelf::best_of(folder, "forest_02").empty());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "forest_02.last.tfr"));

    // Oldest first: forest_01's files, then forest_02's; the bound of two
    // drops both last runs and keeps the best.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(fs::path(folder) / "forest_01.last.tfr", old);
    fs::last_write_time(fs::path(folder) / "forest_01.best.tfr", old);
    ReplayShelf::keep(folder, run, "forest_03", false, 2);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "forest_01.last.tfr"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "forest_02.last.tfr"));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "forest_01.best.tfr"));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "forest_03.last.tfr"));
    std::string error;
    EXPECT_TRUE(Replay::load(ReplayShelf::best_of(folder, "forest_01"), error)) << error;
}

TEST(ReplayShelf, TheBoundStepsThroughItsChoicesAndRefusesAnEditedValue) {
    engine::PrefStore prefs{fs::path()};
    EXPECT_EQ(ReplayShelf::kept(prefs), ReplayShelf::default_kept);
    EXPECT_EQ(ReplayShelf::step_kept(prefs, 1), 80);
    EXPECT_EQ(ReplayShelf::step_kept(prefs, 1), 160);
    EXPECT_EQ(ReplayShelf::step_kept(prefs, 1), 160);
    prefs.set_int(ReplayShelf::kept_key, 7);
    EXPECT_EQ(ReplayShelf::kept(prefs), ReplayShelf::default_kept);
    EXPECT_EQ(ReplayShelf::step_kept(prefs, -1), 20);
}
