// SPDX-License-Identifier: MIT
#pragma once
// A running sandbox level on the game's headless world, its preference store
// backed by a file in the scratch directory, and helpers that act as a
// player: frames, seconds, keys, taps on named UI objects.
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "sandbox/LevelSandbox.hpp"

namespace treadfire::testing {

class LevelFixture : public ::testing::Test, public GameWorld {
public:
    sandbox::LevelSandboxOptions level;
    // False: no key and no mode, so no ad network is configured.
    bool ad_network = true;

    LevelFixture() : GameWorld(1, Install::later) { use_prefs_file(); }

    // Installs the engine (once), loads the level with the current `level`
    // options and runs its start; the first frame after start has run on return.
    void start_level() {
        if (!installed()) {
            install_engine();
            ads().initialise(ad_network ? std::string(48, 'a') : std::string(),
                             engine::AdNetwork::all_types, false);
        }
        level_state().ENEMY_ALL = 0;
        level_state().FinishLevel = 0;
        level_state().ALLLEVEL_STATIC = 0;
        game_settings().PEREVOD = 0;
        scene_index = world.scenes().register_scene(
            "test_level", [this](engine::World& w) { sandbox::build_level_sandbox(w, level); });
        world.scenes().register_scene("forest_02",
                                      [](engine::World& w) { w.create("next level"); });
        world.load_scene("test_level");
        frames(2);  // load, then start hooks and the first frame
    }

    // Loads the level scene again, as a restart does.
    void reload() {
        world.load_scene(scene_index);
        frames(2);
    }

    void seconds(double s) { frames(static_cast<int>(s / dt + 0.5)); }

    void key(engine::Key k) {
        input().push_key(k, true);
        frames(1);
        input().push_key(k, false);
        frames(1);
    }

    engine::Input& input() { return *world.system<engine::Input>(); }
    engine::AdNetwork& ads() { return *world.system<engine::AdNetwork>(); }
    Gameplay& gameplay() { return *world.find_object_of_type<Gameplay>(); }
    GameManager& manager() { return *world.find_object_of_type<GameManager>(); }
    GameButtonEvents& buttons() { return *world.find_object_of_type<GameButtonEvents>(); }
    engine::GameObject* find(const std::string& name) { return world.find(name); }
    float time_scale() { return world.time().time_scale; }

    int scene_index = -1;
};

}  // namespace treadfire::testing
