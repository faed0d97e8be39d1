// SPDX-License-Identifier: MIT
// Every level map builds a scene holding what the map says, with the
// bootstrap wired to the map's progression values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "GameWorld.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameLayers.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "level/LevelTally.hpp"
#include "level/Locations.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"
#include "templates/SmallMap.hpp"

using namespace treadfire;

namespace {

// Builds level scenes in a headless world, from shipped map files, from a generated grid and from
// pasted map text, and compares each result with the parsed map or with expected numbers. Contents
// are checked by counting tags on the direct children of the Arena object. Order matters
// throughout: a load is only requested at first, the next frame builds the scene, and the frame
// after that runs the start hooks that put the tank on its marker. Checks on the marker therefore
// come before checks on the tank.
struct Counts {
    std::map<std::string, int> by_tag;
};

// The game's headless world, loading a level scene built from a map.
struct LevelWorld : treadfire::testing::GameWorld {
    // Registers the map under the name in this world's own scenes, asks for the load and runs the
    // one frame that builds it. Start hooks have not run on return. A failed ASSERT here leaves
    // only this helper, so the calling test reports the failure and runs on.
    void load(const std::string& name, const LevelMap& map) {
        content::register_map_scene(world, name, map);
        ASSERT_TRUE(world.load_scene(name));
        world.frame(1.0 / 60.0);
    }
};

// Without an Arena the counts stay empty, and reading a missing tag through operator[] then gives
// 0, so an unbuilt scene shows up as wrong numbers instead of a crash. Grandchildren are not
// counted, so an object made of several parts adds one.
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
    // The return value is the number of scenes registered, so a level missing from the list fails
    // here before any map is loaded.
    ASSERT_EQ(content::register_level_scenes(), Locations::level_count);
    engine::World world;
    engine::Options o;
    o.headless = true;
    // Anything the engine keeps in its data directory goes under the test's temporary folder.
    o.data_dir = (std::filesystem::path(::testing::TempDir()) / "level_scenes").string();
    engine::install_engine_systems(world, o);

    for (const std::string& name : content::level_scene_names()) {
        std::string error;
        auto map = LevelMap::load(LevelMap::path_for(name), error);
        ASSERT_TRUE(map) << error;
        ASSERT_TRUE(world.load_scene(name)) << name;
        world.frame(1.0 / 60.0);  // built; no start hooks yet
        ASSERT_EQ(world.scene_name(), name);

        Counts c = arena_counts(world);
        // Border, tree, rock and crate templates share the Bound tag, so four cell kinds add up in
        // one number: 60 '#', 3 'T', 2 'R' and 1 'C' would expect 66.
        EXPECT_EQ(c.by_tag["Bound"],
                  map->count('#') + map->count('T') + map->count('R') + map->count('C'))
            << name;
        // Each digit cell gives one Bricks object, whichever of the four digits it holds.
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
        // Taken as a copy, since the marker itself is gone by the time the tank is compared with
        // it.
        const glm::vec3 start = marker->transform().position();
        EXPECT_NE(world.find_object_of_type<SpawnEnemy>(), nullptr) << name;

        auto* lm = world.find_object_of_type<LEVEL_MANAGER>();
        ASSERT_NE(lm, nullptr) << name;
        EXPECT_EQ(lm->Cname_next_level, map->Cname_next_level) << name;
        EXPECT_EQ(lm->name_next_level_save, map->name_next_level_save) << name;
        EXPECT_EQ(lm->Winter_n, map->Winter_n) << name;
        EXPECT_EQ(lm->Desert_n, map->Desert_n) << name;
        // The level state must have the next level's name as soon as the scene is built, before
        // the start hooks run.
        EXPECT_EQ(level_state(world).name_next_level, map->Cname_next_level) << name;

        world.frame(1.0 / 60.0);  // start hooks: the tank on the marker, the marker gone
        engine::GameObject* tank = world.find_with_tag("Player");
        ASSERT_NE(tank, nullptr) << name;
        // Only x and z are compared; the tank's height may differ from the marker's.
        EXPECT_FLOAT_EQ(tank->transform().position().x, start.x) << name;
        EXPECT_FLOAT_EQ(tank->transform().position().z, start.z) << name;
        EXPECT_NE(world.find("Cameramy"), nullptr) << name;
        world.frame(1.0 / 60.0);
        EXPECT_EQ(world.find("StartPlayerPosition"), nullptr) << name;
    }
    // The store is a local of this test, so the global pointer is cleared before the store goes
    // out of scope.
    engine::set_prefs(nullptr);
}

TEST(LevelScenesTest, ASpawnPointHoldsOneTankUntilItDrivesOff) {
    // The spawner kept on the point beside the border, and the tanks held
    // still (nobody presses start): every attempt meets the first tank.
    LevelWorld lw;
    std::string error;
    auto map = LevelMap::load(LevelMap::path_for("winter_21"), error);
    ASSERT_TRUE(map) << error;
    // Zeroed before the load so that the count at the end covers this run's spawns alone.
    lw.level_state().ENEMY_ALL = 0;
    lw.load("winter_21", *map);
    auto* spawner = lw.world.find_object_of_type<SpawnEnemy>();
    engine::GameObject* c = lw.world.find("SpawnPoint_c");
    ASSERT_TRUE(spawner && c);
    const glm::vec3 point = c->transform().position();
    // All three slots name the same point, so whichever one the spawner picks, it meets the tank
    // already there.
    spawner->SPAWN_POS.assign(3, engine::Ref<engine::GameObject>(c));
    spawner->transform().set_position(point);
    // 20 * 60 frames of 1/60 s make 1200 frames, or 20 seconds of game time, for repeated spawn
    // attempts.
    for (int i = 0; i < 20 * 60; ++i) lw.world.frame(1.0 / 60.0);

    int alive = 0;
    for (EnemyAI* e : lw.world.find_objects_of_type<EnemyAI>()) {
        if (!e->isEnemyAlive()) continue;
        ++alive;
        const glm::vec3 p = e->transform().position();
        // Measured on the ground plane only: the living tank must not have been pushed off the
        // point by a second one.
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z)), 0.25f);
        EXPECT_LT(p.y, 1.0f) << "standing on the ground";
    }
    EXPECT_EQ(alive, 1);
    // The counter has to agree with the one living tank, so a refused attempt must not raise it.
    EXPECT_EQ(lw.level_state().ENEMY_ALL, 1);
}

TEST(LevelScenesTest, WideMapsBuildWithStableCellVariants) {
    // Maps may be up to 64 cells each way; the per-cell variant must hold
    // for all of them and keep today's levels looking as they do.
    for (int row = 0; row < 64; ++row)
        for (int col = 0; col < 64; ++col) {
            const int v = content::cell_variant(col, row);
            // Callers take a remainder of this value, and in C++ a negative left side gives a
            // negative remainder: -1 % 3 is -1, no valid choice among three shapes.
            ASSERT_GE(v, 0) << col << "," << row;
            ASSERT_EQ(v, content::cell_variant(col, row)) << col << "," << row;
        }
    // These two values pin the formula itself. Another formula could pass the range and repeat
    // checks above and still change how existing levels look.
    EXPECT_EQ(content::cell_variant(3, 5), 149986828);
    EXPECT_EQ(content::cell_variant(19, 19), 1179511082);
    std::set<int> shapes;
    for (int col = 30; col < 40; ++col) shapes.insert(content::cell_variant(col, 7) % 3);
    EXPECT_EQ(shapes.size(), 3u) << "trees on a wide map still vary";

    std::string grid;
    // Six rows of 40 cells. Rows 0 and 5 are all '#' and the other four have '#' at both ends,
    // which makes 2 * 40 + 4 * 2 = 88 border cells. Row 1 then puts three 'T', three 'R' and two
    // 'B' in columns 30 to 37.
    for (int row = 0; row < 6; ++row) {
        std::string line(40, row == 0 || row == 5 ? '#' : '.');
        line.front() = line.back() = '#';
        if (row == 1) line.replace(30, 8, "TRBTRBTR");
        if (row == 2) line.replace(1, 5, "aSbcP");
        grid += line + "\n";
    }
    const std::string text =
        "location: desert\nTYPE_TANKS: 0\nALLLEVEL: 1\nENEMY_ALL_TANKS: 0\n"
        "Cname_next_level: menu\nname_next_level_save: LEVEL_2\nWinter_n: 0\nDesert_n: 0\n"
        "music: 0\ngrid:\n" +
        grid;
    std::string error;
    auto map = LevelMap::parse(text, "wide.map", error);
    ASSERT_TRUE(map) << error;
    LevelWorld lw;
    lw.load("wide_test", *map);
    Counts c = arena_counts(lw.world);
    // 88 border cells, 3 trees and 3 rocks give 94. This grid has no 'C', so crates are left out
    // of the sum.
    EXPECT_EQ(c.by_tag["Bound"], map->count('#') + map->count('T') + map->count('R'));
    EXPECT_EQ(c.by_tag["Breakable"], map->count('B'));
    for (engine::Transform* t : lw.world.find("Arena")->transform().children()) {
        const glm::quat q = t->rotation();
        // NaN and infinity both fail isfinite, so a variant that spoils the angle of a turned
        // object is caught here by name.
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.y)) << t->game_object().name();
    }
}

using treadfire::testing::kSmallMap;
using treadfire::testing::replace_first;

TEST(LevelScenesTest, MapTextPlaysAsALevelOfThisWorldOnly) {
    LevelWorld lw;
    engine::World& w = lw.world;
    const std::size_t listed = w.scenes().all().size();
    std::string error;
    // No load_scene call follows: play_map_text both registers the scene and requests its load,
    // and the next frame builds it.
    ASSERT_TRUE(content::play_map_text(w, "pasted", kSmallMap, "pasted", error)) << error;
    w.frame(1.0 / 60.0);
    ASSERT_EQ(w.scene_name(), "pasted");
    EXPECT_EQ(w.scenes().all().size(), listed + 1);
    // A newly made table does not know the name, so the pasted scene belongs to this world and not
    // to a shared list.
    EXPECT_EQ(engine::SceneTable().find("pasted"), nullptr) << "another world sees the map";
    Counts c = arena_counts(w);
    EXPECT_EQ(c.by_tag["Bricks"], 1);
    EXPECT_EQ(c.by_tag["Explosive"], 1);
    EXPECT_EQ(c.by_tag["Breakable"], 1);
    EXPECT_NE(w.find("StartPlayerPosition"), nullptr);
    auto* lm = w.find_object_of_type<LEVEL_MANAGER>();
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(lm->Winter_level);
    EXPECT_EQ(lm->Cname_next_level, "menu");
    w.frame(1.0 / 60.0);
    ASSERT_NE(w.find_with_tag("Player"), nullptr);
    ASSERT_NE(LevelTally::of(w), nullptr);
    EXPECT_EQ(LevelTally::of(w)->level, "pasted") << "records kept under another name";

    // The same name again takes the edited map: a restart shows the change.
    const std::string edited = replace_first(kSmallMap, "#.2...X.#", "#.2.3.X.#");
    // The edit adds a '3' beside the '2', so two brick cells are expected, while the scene count
    // stays at listed + 1 because the entry is replaced.
    ASSERT_TRUE(content::play_map_text(w, "pasted", edited, "pasted", error)) << error;
    w.frame(1.0 / 60.0);
    EXPECT_EQ(w.scenes().all().size(), listed + 1);
    EXPECT_EQ(arena_counts(w).by_tag["Bricks"], 2);
}

TEST(LevelScenesTest, MapTextGoesOnToTheMenuWhateverItsHeaderSays) {
    std::string crafted =
        replace_first(kSmallMap, "Cname_next_level: menu", "Cname_next_level: desert_21");
    // The first LEVEL_2 in the text is the value of name_next_level_save; the earlier ALLLEVEL
    // line does not match it.
    crafted = replace_first(crafted, "LEVEL_2", "LEVEL_DESERTS_21");
    crafted = replace_first(crafted, "Winter_n: 0\nDesert_n: 0", "Winter_n: 1\nDesert_n: 1");
    LevelWorld lw;
    std::string error;
    ASSERT_TRUE(content::play_map_text(lw.world, "pasted", crafted, "pasted", error)) << error;
    lw.world.frame(1.0 / 60.0);
    auto* lm = lw.world.find_object_of_type<LEVEL_MANAGER>();
    ASSERT_NE(lm, nullptr);
    // The header asked for desert_21, its unlock key and both location flags. None of them may
    // reach the manager, or pasted text could unlock progress.
    EXPECT_EQ(lm->Cname_next_level, "menu");
    EXPECT_EQ(lm->name_next_level_save, Locations::unlock_key(0, 1)) << "opens a shipped level";
    EXPECT_FALSE(lm->Winter_n || lm->Desert_n) << "opens a location";
}

TEST(LevelScenesTest, RefusedMapTextChangesNothing) {
    LevelWorld lw;
    engine::World& w = lw.world;
    std::string error;
    ASSERT_TRUE(content::play_map_text(w, "pasted", kSmallMap, "pasted", error)) << error;
    w.frame(1.0 / 60.0);
    const std::size_t listed = w.scenes().all().size();
    const std::string second_start = replace_first(kSmallMap, "#..b.B..#", "#..bPB..#");
    // One name is already registered and one is new: a refused map must neither replace the first
    // nor add the second.
    for (const char* scene : {"pasted", "other"}) {
        error.clear();
        EXPECT_FALSE(content::play_map_text(w, scene, second_start, "chat", error));
        EXPECT_EQ(error, "chat:16:5: second player start 'P' (only one allowed)");
        EXPECT_FALSE(w.scene_load_pending());
        EXPECT_EQ(w.scenes().all().size(), listed);
    }
    // The level still holds the map it had.
    ASSERT_TRUE(w.load_scene("pasted"));
    w.frame(1.0 / 60.0);
    EXPECT_NE(w.find("StartPlayerPosition"), nullptr);
    EXPECT_EQ(arena_counts(w).by_tag["Bricks"], 1);
}
