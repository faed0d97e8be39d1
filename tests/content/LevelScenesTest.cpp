// Every level map builds a scene holding what the map says, with the
// bootstrap wired to the map's progression values.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/LevelMap.hpp"
#include "content/LevelScenes.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "level/GameLayers.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/SystemsInstaller.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/prefs/Prefs.hpp"

using namespace treadfire;

namespace {

// Looking up a tag no child carries yields 0 through the map's operator[], so a level without
// barrels compares cleanly with a count of 0 for 'X'.
struct Counts {
    std::map<std::string, int> by_tag;
};

// Tallies only the direct children of "Arena"; objects nested deeper are not counted. With no
// arena the result is empty, so each tag reads as 0 and the comparisons in the test fail instead
// of a null being followed here.
Counts arena_counts(engine::World& w) {
    Counts c;
    engine::GameObject* arena = w.find("Arena");
    if (!arena) return c;
    for (engine::Transform* t : arena->transform().children()) ++c.by_tag[t->game_object().tag()];
    return c;
}

}  // namespace

TEST(LevelScenesTest, EveryMapBuildsItsSceneWithTheMapsContents) {
    engine::PrefStore store{std::filesystem::path()};
    engine::set_prefs(&store);
    GameLayers::install();
    // Scenes are loaded by name further down, so they have to be registered before the loop asks
    // for them.
    ASSERT_EQ(content::register_level_scenes(), 63);
    engine::World world;
    engine::Options o;
    o.headless = true;
    o.data_dir = (std::filesystem::path(::testing::TempDir()) / "level_scenes").string();
    engine::install_engine_systems(world, o);

    for (const std::string& name : content::level_scene_names()) {
        std::string error;
        auto map = LevelMap::load(LevelMap::path_for(name), error);
        ASSERT_TRUE(map) << error;
        ASSERT_TRUE(world.load_scene(name)) << name;
        world.frame(1.0 / 60.0);  // built; no start hooks yet
        ASSERT_EQ(world.scene_name(), name);

        // Counted between the build frame and the frame that runs the start hooks, so the numbers
        // are those of the scene as built.
        Counts c = arena_counts(world);
        // Four kinds of cell share this tag: a map with 56 '#', 2 'T', 1 'R' and 1 'C' must give
        // 60.
        EXPECT_EQ(c.by_tag["Bound"],
                  map->count('#') + map->count('T') + map->count('R') + map->count('C'))
            << name;
        EXPECT_EQ(c.by_tag["Bricks"],
                  map->count('1') + map->count('2') + map->count('3') + map->count('4'))
            << name;
        EXPECT_EQ(c.by_tag["Breakable"], map->count('B')) << name;
        EXPECT_EQ(c.by_tag["Explosive"], map->count('X')) << name;
        ASSERT_NE(world.find("Directional light"), nullptr) << name;
        for (const char* point : {"SpawnPoint_a", "SpawnPoint_b", "SpawnPoint_c"})
            EXPECT_NE(world.find(point), nullptr) << name << " " << point;
        engine::GameObject* marker = world.find("StartPlayerPosition");
        ASSERT_NE(marker, nullptr) << name;
        // Kept as a copy, because the marker itself is gone by the end of the pass and the tank is
        // compared with this position later.
        const glm::vec3 start = marker->transform().position();
        EXPECT_NE(world.find_object_of_type<SpawnEnemy>(), nullptr) << name;

        auto* lm = world.find_object_of_type<LEVEL_MANAGER>();
        ASSERT_NE(lm, nullptr) << name;
        EXPECT_EQ(lm->Cname_next_level, map->Cname_next_level) << name;
        EXPECT_EQ(lm->name_next_level_save, map->name_next_level_save) << name;
        EXPECT_EQ(lm->Winter_n, map->Winter_n) << name;
        EXPECT_EQ(lm->Desert_n, map->Desert_n) << name;
        // This one is static and outlives each scene, so within the loop it could still hold the
        // previous level's value; it has to match already after the build frame.
        EXPECT_EQ(LEVEL_MANAGER::name_next_level, map->Cname_next_level) << name;

        world.frame(1.0 / 60.0);  // start hooks: the tank on the marker, the marker gone
        engine::GameObject* tank = world.find_with_tag("Player");
        ASSERT_NE(tank, nullptr) << name;
        // Only x and z are compared with the marker; the tank's height is left open.
        EXPECT_FLOAT_EQ(tank->transform().position().x, start.x) << name;
        EXPECT_FLOAT_EQ(tank->transform().position().z, start.z) << name;
        EXPECT_NE(world.find("Cameramy"), nullptr) << name;
        // The marker's absence is checked one frame after the tank's arrival, not in the same
        // frame.
        world.frame(1.0 / 60.0);
        EXPECT_EQ(world.find("StartPlayerPosition"), nullptr) << name;
    }
    // The store is a local of this test, so the global pointer to it is cleared before it goes out
    // of scope.
    engine::set_prefs(nullptr);
}
