#pragma once
// The real "GDPR" and "menu" scenes in a headless world with the engine's
// systems and a preference file in a temporary directory. Level scenes are
// stand-ins, so a test sees which one a button loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDirs.hpp"
#include "content/GdprScene.hpp"
#include "content/LevelScenes.hpp"
#include "content/MenuScene.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/SystemsInstaller.hpp"
#include "platform/core/SceneTable.hpp"
#include "platform/core/UiProbe.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

namespace treadfire::testing {

class MenuFixture : public ::testing::Test {
public:
    static constexpr double dt = 1.0 / 60.0;

    TestDir scratch{"menu_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Scenes an earlier test left in the global list would come first in the
    // world's table and shift the build indices the quick start loads by.
    struct NoGlobalScenes {
        NoGlobalScenes() { engine::SceneTable::clear_globals(); }
    } no_global_scenes;
    engine::World world;
    std::unique_ptr<engine::PrefStore> store;

    void SetUp() override {
        store = std::make_unique<engine::PrefStore>(scratch.path() / engine::PrefStore::file_name);
        engine::set_prefs(store.get());
        // The game's scenes in its build order (the quick start loads by
        // index), before the engine adds its own; stand-ins for the levels.
        world.scenes().register_scene("GDPR", content::build_gdpr_scene);
        world.scenes().register_scene("menu", content::build_menu_scene);
        for (const std::string& level : content::level_scene_names())
            world.scenes().register_scene(level, [](engine::World& w) { w.create("stand-in"); });
        engine::Options o;
        o.headless = true;
        o.data_dir = scratch.string();
        engine::install_engine_systems(world, o);
        MenuButtonEvents::PEREVOD = 0;
    }
    void TearDown() override { engine::set_prefs(nullptr); }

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
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / dt + 0.5)); }
    // Presses the visible UI object of that name, then lets a panel change run.
    void tap(const std::string& name) {
        auto info = world.ui_probe()->find_visible(name);
        ASSERT_TRUE(info.has_value()) << "no visible " << name;
        glm::vec2 size(world.screen_size());
        glm::vec2 centre =
            glm::vec2(info->rect.x + info->rect.z / 2, info->rect.y + info->rect.w / 2) * size;
        auto& input = *world.system<engine::Input>();
        input.push_touch_down(0, centre);
        frames(1);
        input.push_touch_up(0);
        frames(1);
        seconds(0.5);
    }
    MenuButtonEvents& menu() { return *world.find_object_of_type<MenuButtonEvents>(); }
    std::string text(int element) {
        return menu().TEXT_MENU.at(static_cast<std::size_t>(element))->text;
    }
};

}  // namespace treadfire::testing
