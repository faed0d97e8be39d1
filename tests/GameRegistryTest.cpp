// SPDX-License-Identifier: MIT
// What the game registers with the engine: its scenes at the build indices
// the game loads by, its layer names, and its own command-line flags.
#include <gtest/gtest.h>

#include "GameRegistry.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameLayers.hpp"

TEST(GameRegistryTest, ScenesTakeTheGamesBuildIndicesInOrder) {
    engine::PrefStore store{std::filesystem::path()};
    engine::set_prefs(&store);
    engine::SceneTable::clear_globals();
    treadfire::register_game();
    const engine::SceneTable t;
    engine::SceneTable::clear_globals();
    engine::set_prefs(nullptr);
    struct Case {
        const char* name;
        int index;
    };
    for (Case c : {Case{"GDPR", 0},
                   {"menu", 1},
                   {"forest_01", 2},
                   {"forest_21", 22},
                   {"winter_01", 23},
                   {"winter_21", 43},
                   {"desert_01", 44},
                   {"desert_21", 64}}) {
        ASSERT_NE(t.find(c.name), nullptr) << c.name;
        EXPECT_EQ(t.find(c.name)->index, c.index) << c.name;
        EXPECT_TRUE(t.find(c.name)->build) << c.name;
    }
    ASSERT_NE(t.find("sandbox_level"), nullptr);
    EXPECT_GT(t.find("sandbox_level")->index, 64);
    EXPECT_EQ(engine::Layers::by_name("EnemyBullet"), treadfire::GameLayers::EnemyBullet);
}

TEST(GameRegistryTest, GameFlagsFillTheGamesValuesAndRefuseBadOnes) {
    auto values = std::make_shared<treadfire::GameFlags>();
    const std::vector<engine::GameFlag> flags = treadfire::GameFlags::table(values);
    engine::Options o;
    std::string err;
    ASSERT_EQ(engine::parse_command_line(
                  {"--autoplay", "--levels", "21", "--ads", "none", "--stress-scale", "2.5"}, o,
                  err, flags),
              engine::ParseResult::Run)
        << err;
    EXPECT_TRUE(values->autoplay);
    EXPECT_EQ(values->levels, 21);
    EXPECT_EQ(values->ads, engine::AdMode::None);
    EXPECT_EQ(values->stress_scale, 2.5);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c :
         {Case{{"--levels", "0"}, "--levels: expected a number of at least 1: 0"},
          Case{{"--levels", "2x"}, "--levels: expected a number of at least 1: 2x"},
          Case{{"--levels"}, "--levels: missing value"},
          Case{{"--ads", "sometimes"}, "--ads: expected ready, none or fail"},
          Case{{"--stress-scale", "0"}, "--stress-scale: expected a factor from 0.1 to 8: 0"},
          Case{{"--stress-scale", "nan"}, "--stress-scale: expected a factor"},
          Case{{"--stress-scale", "9"}, "--stress-scale: expected a factor"}}) {
        EXPECT_EQ(engine::parse_command_line(c.args, o, err, flags), engine::ParseResult::Error);
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    }
    EXPECT_EQ(values->levels, 21);  // a refused value changes nothing
    EXPECT_EQ(values->stress_scale, 2.5);
    const std::string help = engine::usage_text(flags);
    EXPECT_NE(help.find("  --levels N          with --headless --autoplay"), std::string::npos)
        << help;
}
