// SPDX-License-Identifier: MIT
// Level start-up and progression: placement of the tank and the camera,
// the sun settings, the unlocks of NextLevel and the in-level buttons'
// scene changes.
#include <fstream>
#include <sstream>

#include "LevelFixture.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/render/Light.hpp"
#include "level/LevelState.hpp"
#include "level/MANAGER_SCENE.hpp"
#include "menus/MenuState.hpp"
#include "player/LooK_AT_PLAYER.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

// The scene builder reads the fixture's `level` options at each load, so a test can change an
// option after start_level() and have reload() build the scene with it.
class LevelBootstrapTest : public LevelFixture {
public:
    // The preference file as saved on disk.
    std::string saved() {
        // The flush comes before the read, so the text includes values the store held only in
        // memory.
        store->flush();
        // A file that cannot be opened gives an empty string, so every key then counts as not
        // saved.
        std::ifstream in(dir / engine::PrefStore::file_name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A plain substring search for the key, one space and the value. Nothing anchors either end:
    // asking for value 0 would also match a stored 0.5.
    bool saved_has(const std::string& key, const std::string& value) {
        return saved().find(key + " " + value) != std::string::npos;
    }
    // Needs a loaded level scene, since the search result is dereferenced unchecked. Call it again
    // after a load instead of keeping the reference, because the load replaces the object.
    LEVEL_MANAGER& level_manager() { return *world.find_object_of_type<LEVEL_MANAGER>(); }
};

}  // namespace

TEST_F(LevelBootstrapTest, PlacesTheTankAndTheCameraBehindIt) {
    // Only x and z carry over to the tank, whose height comes out as 0.525 and not 2. The camera
    // shares the tank's x and ends up 8.5 behind it: -4 - 8.5 = -12.5.
    level.start = {3.0f, 2.0f, -4.0f};  // the marker's own height does not matter
    start_level();
    engine::GameObject* tank = world.find_with_tag("Player");
    ASSERT_NE(tank, nullptr);
    glm::vec3 t = tank->transform().position();
    EXPECT_FLOAT_EQ(t.x, 3.0f);
    EXPECT_FLOAT_EQ(t.y, 0.525f);
    EXPECT_FLOAT_EQ(t.z, -4.0f);
    engine::GameObject* cam = find("Cameramy");
    ASSERT_NE(cam, nullptr);
    glm::vec3 c = cam->transform().position();
    EXPECT_FLOAT_EQ(c.x, 3.0f);
    EXPECT_FLOAT_EQ(c.y, 11.5f);
    EXPECT_FLOAT_EQ(c.z, -12.5f);
    glm::vec3 e = cam->transform().euler_angles();
    EXPECT_NEAR(e.x, 52.991f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // The start marker must be gone once the tank is placed.
    EXPECT_EQ(find("StartPlayerPosition"), nullptr);
    EXPECT_TRUE(level_state().game_on);
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(world.time().target_frame_rate, 60);
    EXPECT_EQ(level_state().name_next_level, "forest_02");
    EXPECT_EQ(player_state().Current_status_tank, 0);
    EXPECT_NE(gameplay().cameraLook.get(), nullptr);  // found on the camera at start
}

TEST_F(LevelBootstrapTest, SunFollowsTheSavedSettings) {
    struct Case {
        int shadows, rotate;
        engine::LightShadows want;
    };
    // Only the exact value 1 gives hard shadows; 0 and 2 both give none. The rotate column decides
    // which of the two angle checks below applies.
    const Case cases[] = {{1, 0, engine::LightShadows::Hard},
                          {0, 1, engine::LightShadows::None},
                          {2, 1, engine::LightShadows::None}};
    // Runs once before the loop because reload() uses the scene index that start_level()
    // registers.
    start_level();
    for (const Case& c : cases) {
        // Both settings go in before the reload, as the level applies them while starting. The
        // light is looked up afterwards, in the new scene.
        store->set_int("SHADOW_ENABLED", c.shadows);
        store->set_int("SUN_LIGHT_ROTATE", c.rotate);
        reload();
        auto* light = find("Directional light")->get_component<engine::Light>();
        EXPECT_EQ(light->shadows, c.want) << c.shadows;
        glm::vec3 e = light->transform().euler_angles();
        if (c.rotate == 1) {
            EXPECT_NEAR(e.x, 50.0f, 1e-3f);
            // No particular yaw is expected, only one within 0.01 of a whole degree: 137.004 would
            // pass and 137.4 would not.
            EXPECT_NEAR(e.y, std::round(e.y), 1e-2f);  // a whole number of degrees
        } else {
            EXPECT_NEAR(e.x, 50.0f, 1e-3f);
            EXPECT_NEAR(e.y, 30.0f, 1e-3f);  // the scene's sun
        }
    }
}

TEST_F(LevelBootstrapTest, NextLevelWritesAndSavesTheUnlocksBeforeTheLoad) {
    struct Case {
        bool winter, desert;
    };
    // LEVEL_2 must be stored as 0 in all three cases, while a location key may appear only when
    // its flag was set. Those two are searched by key alone, so their value is not checked.
    start_level();
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        level.winter = c.winter;
        level.desert = c.desert;
        reload();
        // Called directly and not through the button, so no ad wait comes before the load request.
        level_manager().NextLevel();
        // Saved in the same call; the new scene replaces this one at the frame's end.
        EXPECT_TRUE(world.scene_load_pending());
        EXPECT_TRUE(saved_has("LEVEL_2", "0"));
        EXPECT_EQ(saved().find("LOCATION_WINTER") != std::string::npos, c.winter);
        EXPECT_EQ(saved().find("LOCATION_DESERT") != std::string::npos, c.desert);
        frames(1);
        EXPECT_EQ(world.scene_name(), "forest_02");
        // Back to a clean file for the next case.
        store->flush();
        // The store must reload once the file is gone, because saved() flushes it and could write
        // old keys back. A LOCATION_WINTER left from the second case would fail the third, which
        // expects none.
        std::filesystem::remove(dir / engine::PrefStore::file_name);
        store->load();
    }
}

TEST_F(LevelBootstrapTest, NextLevelButtonAsksForAnAdAndLoadsAfterFourRealSeconds) {
    TF_SKIP_WITHOUT_ADS();
    start_level();
    seconds(1.5);
    tap("ButtonStartGame");
    // With the finish flag set, reporting one enemy fewer wins the level. After 2.6 seconds game
    // time stands still, so the wait that follows can only run on real time.
    level_state().FinishLevel = 1;
    gameplay().DecreaseEnemiesCount();
    seconds(2.6);
    ASSERT_EQ(time_scale(), 0.0f);
    // A partly empty bar makes the refill visible; a full one would pass without it.
    player_state().ALL_LIFE_BAR = 12.0f;
    tap("NEXTLEVEL_UP");
    frames(1);  // the sequence goes on one frame after the press
    EXPECT_TRUE(ads().card().visible());
    EXPECT_TRUE(buttons().LOADING_PANEl->active_self());
    EXPECT_EQ(player_state().ALL_LIFE_BAR, kFullBar);
    EXPECT_FALSE(saved_has("LEVEL_2", "0"));  // only the press's save so far
    // The two waits bracket the four seconds: the old scene is still there after about 3.8 and
    // replaced by about 4.1.
    seconds(3.8);
    EXPECT_EQ(world.scene_name(), "test_level");
    seconds(0.3);
    EXPECT_EQ(world.scene_name(), "forest_02");
    EXPECT_TRUE(saved_has("LEVEL_2", "0"));
}

TEST_F(LevelBootstrapTest, SceneChangesWaitForTheAdOnlyWithANetwork) {
    struct Case {
        const char* name;
        const char* button;
        bool network;
        const char* scene;  // where the button leads
        double wait;        // real seconds before it gets there
    };
    const Case cases[] = {
        {"next, no network", "NEXTLEVEL_UP", false, "forest_02", 0.0},
        {"restart, no network", "RestartButtonEvent", false, "test_level", 0.0},
        // A network with nothing to show still gets its time (choosing its
        // mode configures it, so these rows come last).
        {"next, no fill", "NEXTLEVEL_UP", true, "forest_02", 4.0},
        {"restart, no fill", "RestartButtonEvent", true, "test_level", 4.0},
    };
    // Must be set before the first start_level(), which initialises the ads only once, when it
    // installs the engine.
    ad_network = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.network && !TREADFIRE_ADS) continue;
        start_level();
        if (c.network) ads().set_mode(engine::AdMode::None);
        seconds(1.5);
        tap("ButtonStartGame");
        // Next level is on the win panel, restart on the loss panel.
        gameplay().SetGameOver(std::string(c.button) == "NEXTLEVEL_UP", 1.5f);
        seconds(2.6);
        // A restart loads a scene of the same name, so the name cannot show that a load happened.
        // The generation can, as it goes up by one with the load.
        const auto generation = world.scene_generation();
        tap(c.button);
        // A wait of 0.0 runs no frames, since 0 / dt + 0.5 truncates to 0. The check below then
        // looks at the moment right after the tap.
        seconds(c.wait);
        EXPECT_EQ(world.scene_generation(), generation) << "before the wait";
        // Three frames leave some slack for the load, yet the generation must rise by exactly one,
        // so a second load would fail.
        frames(3);
        EXPECT_EQ(world.scene_generation(), generation + 1);
        EXPECT_EQ(world.scene_name(), c.scene);
        EXPECT_FALSE(ads().card().visible());
    }
}

TEST_F(LevelBootstrapTest, RestartFromThePauseMenuCompletesInRealTime) {
    TF_SKIP_WITHOUT_ADS();
    // The stored and the in-memory counter both start at 2, so the zeros expected after the
    // restart can only come from a reset.
    store->set_int("ReShow", 2);
    start_level();
    level_state().Rshowint = 2;
    seconds(1.5);
    tap("ButtonStartGame");
    key(engine::Key::Escape);
    ASSERT_EQ(time_scale(), 0.0f);
    const auto generation = world.scene_generation();
    tap("RestartButtonEvent");
    frames(1);
    EXPECT_TRUE(ads().card().visible());
    EXPECT_TRUE(buttons().LOADING_PANEl->active_self());
    EXPECT_TRUE(saved_has("ReShow", "0"));
    EXPECT_EQ(level_state().Rshowint, 0);
    seconds(4.1);
    EXPECT_EQ(world.scene_generation(), generation + 1);
    EXPECT_EQ(world.scene_name(), "test_level");
    // The restarted level must be back at its opening prompt, with no trace of the pause.
    frames(1);
    EXPECT_EQ(gameplay().getGameState(), GameState::None);
    EXPECT_EQ(gameplay().startText->text, "TAP ON THE SCREEN");
}

TEST_F(LevelBootstrapTest, ExitAsksForNoAdAndLandsInTheMenu) {
    start_level();
    world.scenes().register_scene("menu", [](engine::World& w) { w.create("menu stand-in"); });
    seconds(1.5);
    tap("ButtonStartGame");
    player_state().ALL_ARMOR_BAR = 20.0f;
    level_state().FinishLevel = 1;
    gameplay().DecreaseEnemiesCount();
    seconds(2.6);
    // Capture covers the tap alone, and earlier text is dropped, so the word searched for below
    // must have been logged by the exit.
    engine::Log::set_capture(true);
    engine::Log::clear_captured();
    tap("ExitButtonEvent");
    std::string log = engine::Log::captured();
    engine::Log::set_capture(false);
    EXPECT_FALSE(ads().card().visible());
    EXPECT_FALSE(level_state().game_on);
    EXPECT_TRUE(menu_state().showgdpr);
    EXPECT_EQ(player_state().ALL_ARMOR_BAR, 0.0f);
    EXPECT_EQ(level_state().START_MUSIC, 0);
    EXPECT_NE(log.find("menu"), std::string::npos) << log;
    // No frames are run between the tap and this check, so leaving for the menu has no wait.
    EXPECT_EQ(world.scene_name(), "menu");
    EXPECT_FALSE(saved_has("LEVEL_2", "0"));  // leaving writes no progress
}

TEST_F(LevelBootstrapTest, LoadSceneHidesOnlyTheFirstShowingPanel) {
    start_level();
    // Two panels show at once, which lets the test see that one call hides the pause panel and
    // leaves the win panel up.
    gameplay().pausePanel->alpha = 1.0f;
    gameplay().winPanel->alpha = 1.0f;
    buttons().LoadScene(scene_index);
    EXPECT_EQ(gameplay().pausePanel->alpha, 0.0f);
    EXPECT_EQ(gameplay().winPanel->alpha, 1.0f);
    EXPECT_EQ(gameplay().loadingPanel->alpha, 1.0f);
    EXPECT_TRUE(world.scene_load_pending());
}

TEST_F(LevelBootstrapTest, ManagerSceneKeepsItsObjectsAcrossLoadsAndSwitchesThemOn) {
    start_level();
    auto& keeper = world.create("Managers");
    auto& ms = keeper.add_component<MANAGER_SCENE>();
    engine::GameObject* parts[4] = {&world.create("Events"), &world.create("Hud"),
                                    &world.create("GM"), &world.create("Cam")};
    ms.UI_CANVAS_EVENTS = parts[0];
    ms.UI_CANVAS_GM = parts[1];
    ms.GAME_MANAGERS = parts[2];
    ms.Cam = parts[3];
    // Switched off first, so that ActiveGameManagers() has something to switch back on.
    for (auto* p : parts) p->set_active(false);
    frames(1);  // start hook
    // `ms` is used again after this load, which works only because its own object is kept as well
    // as the four it points to.
    world.load_scene("forest_02");
    frames(1);
    EXPECT_EQ(world.scene_name(), "forest_02");
    ASSERT_TRUE(ms.Cam);
    ms.ActiveGameManagers();
    for (auto* name : {"Managers", "Events", "Hud", "GM", "Cam"})
        EXPECT_NE(world.find(name), nullptr) << name;
    // An ordinary object of the level is gone, which shows that the load did clear the old scene
    // and the five above were really kept.
    EXPECT_EQ(world.find("LEVEL_MANAGER"), nullptr);
}
