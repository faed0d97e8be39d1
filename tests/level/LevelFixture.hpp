#pragma once
// A running sandbox level with the engine's systems, an in-memory-backed
// preference file in a temporary directory, and helpers that act as a
// player: frames, seconds, keys, taps on named UI objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestDirs.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "sandbox/LevelSandbox.hpp"

namespace treadfire::testing {

class LevelFixture : public ::testing::Test {
public:
    static constexpr double dt = 1.0 / 60.0;

    // First, so that it goes last, after the world and the store.
    TestDir scratch{"level_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    engine::World world;
    std::filesystem::path dir = scratch.path();
    std::unique_ptr<engine::PrefStore> store;
    sandbox::LevelSandboxOptions level;

    void SetUp() override {
        GameLayers::install();
        store = std::make_unique<engine::PrefStore>(dir / engine::PrefStore::file_name);
        engine::set_prefs(store.get());
    }

    // Installs the engine (once), loads the level with the current `level`
    // options and runs its start; the first frame after start has run on return.
    void start_level() {
        if (!installed_) {
            engine::Options o;
            o.headless = true;
            o.data_dir = dir.string();
            engine::install_engine_systems(world, o);
            ads().initialise(std::string(48, 'a'), engine::AdNetwork::all_types, false);
            installed_ = true;
        }
        SpawnEnemy::ENEMY_ALL = 0;
        SpawnEnemy::FinishLevel = 0;
        SpawnEnemy::ALLLEVEL_STATIC = 0;
        MenuButtonEvents::PEREVOD = 0;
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

    void TearDown() override { engine::set_prefs(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / dt + 0.5)); }

    void key(engine::Key k) {
        input().push_key(k, true);
        frames(1);
        input().push_key(k, false);
        frames(1);
    }
    // Presses and releases the visible UI object of that name, as a finger would.
    void tap(const std::string& name) {
        auto info = world.ui_probe()->find_visible(name);
        ASSERT_TRUE(info.has_value()) << "no visible " << name;
        glm::vec2 size(world.screen_size());
        glm::vec2 centre =
            glm::vec2(info->rect.x + info->rect.z / 2, info->rect.y + info->rect.w / 2) * size;
        input().push_touch_down(0, centre);
        frames(1);
        input().push_touch_up(0);
        frames(1);
    }
    bool visible(const std::string& name) {
        return world.ui_probe()->find_visible(name).has_value();
    }

    engine::Input& input() { return *world.system<engine::Input>(); }
    engine::AdNetwork& ads() { return *world.system<engine::AdNetwork>(); }
    Gameplay& gameplay() { return *world.find_object_of_type<Gameplay>(); }
    GameManager& manager() { return *world.find_object_of_type<GameManager>(); }
    GameButtonEvents& buttons() { return *world.find_object_of_type<GameButtonEvents>(); }
    engine::GameObject* find(const std::string& name) { return world.find(name); }
    float time_scale() { return world.time().time_scale; }

    int scene_index = -1;

private:
    bool installed_ = false;
};

}  // namespace treadfire::testing
