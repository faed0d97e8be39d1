// SPDX-License-Identifier: MIT
#pragma once
// The real "GDPR" and "menu" scenes on the game's headless world, its
// preference store backed by a file in the scratch directory. Level scenes
// are stand-ins, so a test sees which one a button loaded.
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/UiProbe.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/GdprScene.hpp"
#include "screens/MenuScene.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::testing {

class MenuFixture : public ::testing::Test, public GameWorld {
public:
    MenuFixture() : GameWorld(1, Install::later) {}

    void SetUp() override {
        use_prefs_file();
        // The game's scenes in its build order (the quick start loads by
        // index), before the engine adds its own; stand-ins for the levels.
        world.scenes().register_scene("GDPR", content::build_gdpr_scene);
        world.scenes().register_scene("menu", content::build_menu_scene);
        for (const std::string& level : content::level_scene_names())
            world.scenes().register_scene(level, [](engine::World& w) { w.create("stand-in"); });
        install_engine();
        game_settings().PEREVOD = 0;
    }

    // What --ads ready does: a configured network, so the consent question
    // and the ads come.
    void configure_ads() { world.system<engine::AdNetwork>()->set_mode(engine::AdMode::Ready); }

    // Loads a scene and runs until its start hooks and first frame ran.
    void load(const std::string& name) {
        world.load_scene(name);
        frames(2);
    }
    // The menu, past its black start cover.
    void open_menu() {
        load("menu");
        seconds(1.3);
    }
    void seconds(double s) { frames(static_cast<int>(s / dt + 0.5)); }
    // Presses the visible UI object of that name, then lets a panel change run.
    void tap(const std::string& name) {
        HeadlessWorld::tap(name);
        seconds(0.5);
    }
    MenuButtonEvents& menu() { return *world.find_object_of_type<MenuButtonEvents>(); }
    std::string text(int element) {
        return menu().TEXT_MENU.at(static_cast<std::size_t>(element))->text;
    }
};

}  // namespace treadfire::testing
