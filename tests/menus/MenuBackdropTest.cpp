// SPDX-License-Identifier: MIT
// The live arena behind the main menu: which levels it plays, how its camera
// drifts, and a long menu visit in which the bot plays level after level
// while the saved store stays byte for byte what it was and the menu still
// answers the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/app/BackdropWorld.hpp"
#include "engine/app/StateDump.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuBackdrop.hpp"
#include "player/TankController.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire {
namespace {

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MenuBackdrop, ChoosesEveryLevelOfTheOpenLocations) {
    engine::SceneTable::clear_globals();
    ASSERT_EQ(content::register_level_scenes(), Locations::level_count);
    struct Case {
        int winter, desert;
        int locations;  // open, each of all its levels
        bool has_winter, has_desert;
    };
    // A lock reads as open only at 0.
    const Case cases[] = {{1, 1, 1, false, false},
                          {0, 1, 2, true, false},
                          {1, 0, 2, false, true},
                          {0, 0, 3, true, true},
                          {2, -1, 1, false, false}};
    for (const Case& c : cases) {
        engine::PrefStore store{std::filesystem::path()};
        store.set_int(keys::LOCATION_WINTER, c.winter);
        store.set_int(keys::LOCATION_DESERT, c.desert);
        const std::vector<std::string> got = MenuBackdrop::choices(store);
        const auto has = [&](const char* name) {
            return std::find(got.begin(), got.end(), name) != got.end();
        };
        SCOPED_TRACE(::testing::Message() << "winter " << c.winter << " desert " << c.desert);
        EXPECT_EQ(got.size(), static_cast<std::size_t>(c.locations * Locations::levels_each));
        EXPECT_TRUE(has("forest_01") && has("forest_21"));
        EXPECT_EQ(has("winter_07"), c.has_winter);
        EXPECT_EQ(has("desert_21"), c.has_desert);
    }
    engine::SceneTable::clear_globals();
}

TEST(MenuBackdrop, CameraDriftsSlowlyRoundTheWholeArena) {
    // Border rings of several sizes and proportions, centred as the maps are.
    const glm::vec2 rings[][2] = {{{-5.5f, -5.5f}, {5.5f, 5.5f}},
                                  {{-9.5f, -9.5f}, {9.5f, 9.5f}},
                                  {{-9.5f, -5.5f}, {9.5f, 5.5f}},
                                  {{-5.5f, -9.5f}, {5.5f, 9.5f}}};
    for (const auto& ring : rings) {
        const glm::vec2 low = ring[0], high = ring[1];
        SCOPED_TRACE(::testing::Message() << "ring to " << high.x << " x " << high.y);
        const float extent = std::max(high.x - low.x, high.y - low.y);
        MenuBackdrop::Pose last = MenuBackdrop::drift(low, high, 0.0);
        float fastest = 0.0f;
        for (int frame = 1; frame <= 120 * 60; ++frame) {
            const MenuBackdrop::Pose p = MenuBackdrop::drift(low, high, frame / 60.0);
            fastest = std::max(fastest, glm::length(p.position - last.position) * 60.0f);
            last = p;
            ASSERT_GT(p.position.y, extent * 0.5f) << "frame " << frame;
            ASSERT_TRUE(p.target.x > low.x && p.target.x < high.x && p.target.z > low.y &&
                        p.target.z < high.y)
                << "frame " << frame;
            // Looking down at the arena, steeply enough to see over its walls.
            const glm::vec3 look = glm::normalize(p.target - p.position);
            ASSERT_LT(look.y, -0.6f) << "frame " << frame;
        }
        // Slow: a few units a second at most.
        EXPECT_LT(fastest, extent * 0.2f);
        // Yet it moves: in twenty seconds the view has turned a good way.
        const auto heading = [&](double t) {
            const MenuBackdrop::Pose p = MenuBackdrop::drift(low, high, t);
            return glm::normalize(glm::vec2(p.target.x - p.position.x, p.target.z - p.position.z));
        };
        EXPECT_LT(glm::dot(heading(0.0), heading(20.0)), std::cos(glm::radians(45.0f)));
    }
}

// Runs the game from its consent screen on a fresh data directory, as the
// keyboard script does: consent, `menu_seconds` in the menu, then PLAY,
// FOREST, LEVEL 1 by Enter and `level_seconds` in the level. `watch` sees
// every frame. Returns the state at the end.
std::string play_through_menu(const std::string& tag, GameFlags flags, std::uint64_t seed,
                              double menu_seconds, double level_seconds,
                              const std::function<void(engine::World&)>& watch = {}) {
    testing::TestDir dir("menu_backdrop_" + tag);
    std::filesystem::create_directories(dir.path());
    const std::filesystem::path script = dir.path() / "play.script";
    std::ofstream(script) << "frames 30\nkey enter\nseconds 1.5\nkey enter\nseconds "
                          << menu_seconds
                          << "\nkey enter\nseconds 1\nkey enter\nseconds 1\nkey enter\nseconds "
                          << level_seconds << "\n";
    engine::Options o;
    o.headless = true;
    o.seed = seed;
    o.data_dir = dir.string();
    o.script = script.string();
    engine::GameHooks hooks = game_hooks(flags);
    auto after = hooks.after_frame;
    hooks.after_frame = [after, &watch](engine::World& w) {
        if (watch) watch(w);
        return after ? after(w) : true;
    };
    engine::App app(o, hooks);
    ::testing::internal::CaptureStdout();  // the bots' result lines
    EXPECT_EQ(app.run(), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.world().scene_name(), "forest_01") << "the menu's keys led elsewhere";
    EXPECT_EQ(app.world().system<engine::RenderSystem>()->backdrop(), nullptr)
        << "the arena outlived the menu";
    return engine::dump_state(app.world());
}

// What a run saw while the menu was up.
struct MenuVisit {
    int levels_started = 0;
    bool bot_played = false;
    bool went_on = false;
    bool veiled = false;
    int store_changes = 0;  // frames at which the store differed from the baseline
    int arena_enemies = 0;  // the most enemies alive in the arena's own level state
    int host_leaks = 0;     // frames at which the menu's world saw a level running
    std::string baseline_bytes;
    std::vector<std::pair<std::string, engine::PrefStore::Value>> baseline;
};

TEST(MenuBackdrop, LongMenuVisitPlaysLevelsAndNeverChangesTheStore) {
    MenuVisit visit;
    const auto watch = [&visit](engine::World& w) {
        auto* menu = w.find_object_of_type<MenuBackdrop>();
        if (w.scene_name() != "menu" || !menu || !menu->backdrop()) return;
        engine::PrefStore& store = engine::prefs();
        if (visit.baseline_bytes.empty() && menu->levels_started() == 1 &&
            w.time().realtime > 6.0) {
            // Every location open, so the arena may pick any level.
            store.set_int(keys::LOCATION_WINTER, 0);
            store.set_int(keys::LOCATION_DESERT, 0);
            store.save();
            store.flush();
            visit.baseline_bytes = read_text(store.path());
            visit.baseline = store.entries();
        } else if (!visit.baseline_bytes.empty()) {
            // Half way, the arena's level is won and goes on as the next
            // level button would: the progression writes its unlocks.
            if (!visit.went_on && w.time().realtime > 120.0)
                menu->backdrop()->inside([&visit](engine::World& bw) {
                    if (auto* lm = bw.find_object_of_type<LEVEL_MANAGER>())
                        lm->NextLevel(), visit.went_on = true;
                });
            visit.store_changes += store.entries() != visit.baseline ||
                                   read_text(store.path()) != visit.baseline_bytes;
        }
        visit.levels_started = menu->levels_started();
        visit.veiled = menu->veil.get() && menu->veil->color.a < 1.0f;
        auto* g = menu->backdrop()->world().find_object_of_type<Gameplay>();
        visit.bot_played |= g && g->getGameState() == GameState::Playing;
        // Each world has its own level state: the arena's battle never shows
        // in the menu's.
        const LevelState& arena = menu->backdrop()->world().state<LevelState>();
        const LevelState& host = w.state<LevelState>();
        visit.arena_enemies = std::max(visit.arena_enemies, arena.ENEMY_ALL);
        visit.host_leaks += host.game_on || host.ENEMY_ALL != 0;
    };
    // Four minutes in the menu, so that levels end and others follow.
    play_through_menu("visit", {.live_menu = true}, 5, 240.0, 3.0, watch);

    ASSERT_FALSE(visit.baseline_bytes.empty()) << "the menu never showed its arena";
    EXPECT_TRUE(visit.bot_played);
    EXPECT_TRUE(visit.went_on);
    EXPECT_TRUE(visit.veiled);
    EXPECT_GE(visit.levels_started, 3);
    EXPECT_EQ(visit.store_changes, 0);
    EXPECT_GT(visit.arena_enemies, 0);
    EXPECT_EQ(visit.host_leaks, 0);
}

// The arena behind the menu plays alone, whatever the level choice says.
TEST(MenuBackdrop, TheArenaPlaysOneTankWhenTwoPlayersAreChosen) {
    std::size_t most = 0;
    bool seen = false;
    play_through_menu(
        "alone", {.live_menu = true, .players = 2}, 5, 20.0, 1.0, [&](engine::World& w) {
            auto* menu = w.find_object_of_type<MenuBackdrop>();
            if (!menu || !menu->backdrop()) return;
            engine::World& arena = menu->backdrop()->world();
            const std::size_t tanks = arena.find_objects_of_type<TankController>().size();
            seen |= tanks > 0;
            most = std::max(most, tanks);
        });
    game_settings().players = 1;
    EXPECT_TRUE(seen);
    EXPECT_EQ(most, 1u);
}

// The arena runs beside the menu, not into what follows it: a level entered
// from the menu plays exactly as it does without the arena (the bot plays it
// on the keys for twenty seconds).
TEST(MenuBackdrop, LevelAfterTheMenuPlaysAsWithoutTheArena) {
    const auto play = [](bool live) {
        return play_through_menu(live ? "on" : "off",
                                 {.autoplay = true, .live_menu = live, .bot_input = BotInput::Keys},
                                 1, 3.0, 20.0);
    };
    EXPECT_EQ(play(true), play(false));
}

}  // namespace
}  // namespace treadfire
