// SPDX-License-Identifier: MIT
// The autoplay bot plays a real arena headless, through touches only, and
// wins it with a fixed seed; also arenas of other shapes than the shipped ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "bot/AutoPlayer.hpp"
#include "bot/BotInstall.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "level/Locations.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

namespace {

struct BotRun {
    std::vector<treadfire::bot::LevelResult> results;
    std::uint64_t frames = 0;
};

// `arena`, when given, replaces the scene's map (header and grid).
BotRun play(const std::string& scene, std::uint64_t seed, int levels, const std::string& arena = {},
            treadfire::BotInput device = treadfire::BotInput::Touch) {
    engine::Options o;
    o.headless = true;
    o.seed = seed;
    o.scene = scene;
    o.frames = 60ull * 60 * 60;  // an hour of simulated time at most
    treadfire::testing::TestDir dir("bot_" + scene + "_" + std::to_string(levels));
    o.data_dir = dir.string();
    BotRun run;
    // The game's own hooks, bot included, as the binary has them.
    engine::GameHooks hooks =
        treadfire::game_hooks({.autoplay = true, .levels = levels, .bot_input = device});
    if (!arena.empty()) {
        std::string error;
        auto map = treadfire::LevelMap::parse(arena, scene + ".map", error);
        EXPECT_TRUE(map) << error;
        if (!map) return {};
        hooks.register_game = [game = hooks.register_game, scene, m = *map] {
            if (game) game();
            engine::SceneTable::register_global(
                scene, [m](engine::World& w) { treadfire::content::build_level_scene(w, m); });
        };
    }
    // TREADFIRE_BOT_SHOTS=DIR renders the run and writes a screenshot every
    // five simulated seconds there, to watch what the bot does.
    const char* shots = std::getenv("TREADFIRE_BOT_SHOTS");
    if (shots) o.gl = true;
    engine::App app(o, hooks);
    std::string error;
    EXPECT_TRUE(app.start(error)) << error;
    // The bot prints its lines; the test reads them back from stdout capture.
    ::testing::internal::CaptureStdout();
    while (!app.should_stop()) {
        app.step();
        ++run.frames;
        if (shots && run.frames % 300 == 0) {
            std::string e;
            app.screenshot(std::string(shots) + "/bot_" + std::to_string(run.frames / 300) + ".png",
                           e);
        }
    }
    std::string out = ::testing::internal::GetCapturedStdout();
    std::printf("%s", out.c_str());
    std::size_t at = 0;
    while ((at = out.find('\n')) != std::string::npos) {
        std::string line = out.substr(0, at);
        out.erase(0, at + 1);
        treadfire::bot::LevelResult r;
        r.scene = line.substr(0, line.find(' '));
        r.won = line.find(" won ") != std::string::npos;
        run.results.push_back(r);
    }
    return run;
}

}  // namespace

TEST(AutoPlayer, ResultLineNamesSceneOutcomeTimeKillsAndShots) {
    treadfire::bot::LevelResult r{"forest_03", true, false, 83.44, 3, 41};
    EXPECT_EQ(treadfire::bot::format_result(r), "forest_03 won 83.4 s kills 3 shots 41");
    r.won = false;
    r.timed_out = true;
    EXPECT_EQ(treadfire::bot::format_result(r),
              "forest_03 lost 83.4 s kills 3 shots 41 (time limit)");
}

TEST(AutoPlayer, WinsTheFirstForestLevel) {
    BotRun run = play("forest_01", 1, 1);
    ASSERT_EQ(run.results.size(), 1u) << "frames " << run.frames;
    EXPECT_EQ(run.results[0].scene, "forest_01");
    EXPECT_TRUE(run.results[0].won);
}

// Each win goes on with the next level through the win panel's button.
TEST(AutoPlayer, PlaysThroughTheForest) {
    using treadfire::Locations;
    BotRun run = play("forest_01", 1, Locations::levels_each);
    ASSERT_EQ(run.results.size(), static_cast<std::size_t>(Locations::levels_each))
        << "frames " << run.frames;
    for (int i = 0; i < Locations::levels_each; ++i) {
        const std::string name = Locations::scene(0, i + 1);
        EXPECT_EQ(run.results[static_cast<std::size_t>(i)].scene, name);
        EXPECT_TRUE(run.results[static_cast<std::size_t>(i)].won) << name;
    }
}

// Arenas unlike the shipped ones: wider than the old fixed grid reached, the
// start in a corner and the enemies behind walls with narrow openings; the
// start boxed in by bricks the bot has to shoot its way out of.
TEST(AutoPlayer, WinsArenasOfOtherShapes) {
    const std::string header =
        "location: forest\nTYPE_TANKS: 1\nALLLEVEL: 3\nENEMY_ALL_TANKS: 1\n"
        "Cname_next_level: forest_02\nname_next_level_save: LEVEL_2\nWinter_n: 0\n"
        "Desert_n: 0\nmusic: 0\ngrid:\n";
    const struct {
        const char* name;
        const char* grid;
    } arenas[] = {
        {"wide with walls",
         "############################################\n"
         "#P.........#...............#...............#\n"
         "#..........#............................a..#\n"
         "#....XX....#...............................#\n"
         "#..........#......44.......#...............#\n"
         "#..........#...............#........S...b..#\n"
         "#..........#..........X....#...............#\n"
         "#..........#......22.......#...............#\n"
         "#..........................#...............#\n"
         "#..........................#............c..#\n"
         "#..........#...............#...............#\n"
         "############################################\n"},
        {"boxed in",
         "############\n"
         "#a...S....b#\n"
         "#..........#\n"
         "#..........#\n"
         "#....c.....#\n"
         "#..........#\n"
         "#..........#\n"
         "#..2222222.#\n"
         "#..2.....2.#\n"
         "#..2..P..2.#\n"
         "#..2222222.#\n"
         "############\n"},
    };
    for (const auto& a : arenas) {
        BotRun run = play("forest_01", 1, 1, header + a.grid);
        ASSERT_EQ(run.results.size(), 1u) << a.name << ", frames " << run.frames;
        EXPECT_TRUE(run.results[0].won) << a.name;
    }
}

// Levels each device once lost: by keys the turret lagged behind its aim
// (driving swung it back to the hull, and it turned only once the enemy came
// into sight); with the mouse the level was won while the tank changed for
// an upgrade, and the line said lost. By pad the turret turned only once the
// enemy showed, and waited to be dead on a near hull; the mouse clicked
// before the turret had turned to the cursor, or not at all where the aim was
// off the screen. By pad on winter_01 the tank sat out the time limit in
// the pocket it starts in, whose way out is a gap it fits but the grid's
// roomy paths do not; on forest_20 the mouse bot sat in a gap too narrow for
// the grid's cells to show at all.
TEST(AutoPlayer, WinsByEveryDeviceWhereItOnceLost) {
    using treadfire::BotInput;
    const struct {
        BotInput device;
        const char* scene;
        std::uint64_t seed;
    } cases[] = {
        {BotInput::Keys, "winter_01", 16},  {BotInput::Keys, "desert_04", 16},
        {BotInput::Keys, "desert_16", 16},  {BotInput::Keys, "desert_19", 16},
        {BotInput::Keys, "winter_17", 1},   {BotInput::Keys, "desert_11", 1},
        {BotInput::Mouse, "desert_19", 1},  {BotInput::Pad, "desert_19", 1},
        {BotInput::Pad, "winter_06", 16},   {BotInput::Mouse, "desert_13", 5},
        {BotInput::Mouse, "desert_19", 3},  {BotInput::Mouse, "desert_19", 4},
        {BotInput::Pad, "winter_01", 7},    {BotInput::Pad, "winter_01", 28},
        {BotInput::Mouse, "forest_20", 10},
    };
    for (const auto& c : cases) {
        BotRun run = play(c.scene, c.seed, 1, {}, c.device);
        ASSERT_EQ(run.results.size(), 1u) << c.scene << ", frames " << run.frames;
        EXPECT_TRUE(run.results[0].won)
            << c.scene << " seed " << c.seed << " device " << static_cast<int>(c.device);
    }
}
