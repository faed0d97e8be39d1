// SPDX-License-Identifier: MIT
// A made level plays as any level, but its header opens nothing of the
// shipped game: going on from it, or leaving it, leads only where the
// editor or My Levels says, and its records are its own.
#include "editor/PlayScenes.hpp"

#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/core/World.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelTally.hpp"

namespace treadfire::editor {
namespace {

// A header that would open the desert and a winter level, were it obeyed.
const char* kGreedyMap =
    "location: winter\nTYPE_TANKS: 2\nALLLEVEL: 4\nENEMY_ALL_TANKS: 1\n"
    "Cname_next_level: desert_05\nname_next_level_save: LEVEL_WINTER_9\n"
    "Winter_n: 1\nDesert_n: 1\nmusic: 1\ngrid:\n"
    "############\n#..........#\n#.a..b..c..#\n#..........#\n#....S.....#\n"
    "#..........#\n#..........#\n#..........#\n#....P.....#\n#..........#\n"
    "#..........#\n############\n";

struct PlayWorld : treadfire::testing::GameWorld {
    LevelMap map() {
        std::string error;
        auto m = LevelMap::parse(kGreedyMap, "greedy", error);
        EXPECT_TRUE(m) << error;
        return *m;
    }
};

TEST(PlayScenesTest, AMadeLevelLeadsOnlyWhereItWasOpenedFromAndKeepsItsOwnRecords) {
    struct Row {
        const char* what;
        void (*play)(engine::World&, LevelMap);
        const char* scene;
        const char* way_out;
        const char* records;
    };
    const Row rows[] = {
        {"test play", [](engine::World& w, LevelMap m) { play_test(w, std::move(m)); },
         kTestPlayScene, "editor", ""},
        {"my level", [](engine::World& w, LevelMap m) { play_my_level(w, std::move(m), "mine"); },
         kMyLevelScene, "menu", "custom_mine"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlayWorld pw;
        row.play(pw.world, pw.map());
        pw.frames(2);
        ASSERT_EQ(pw.world.scene_name(), row.scene);
        auto* lm = pw.world.find_object_of_type<LEVEL_MANAGER>();
        ASSERT_NE(lm, nullptr);
        EXPECT_EQ(lm->Cname_next_level, row.way_out);
        EXPECT_EQ(lm->exit_scene, row.way_out);
        EXPECT_EQ(lm->name_next_level_save, "LEVEL_1");
        EXPECT_FALSE(lm->Winter_n);
        EXPECT_FALSE(lm->Desert_n);
        EXPECT_TRUE(lm->Winter_level);  // the look stays the map's
        auto* tally = pw.world.find_object_of_type<LevelTally>();
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->level, row.records);
    }
}

}  // namespace
}  // namespace treadfire::editor
