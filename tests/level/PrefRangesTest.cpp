// SPDX-License-Identifier: MIT
// The ranges of the saved keys: a hand-edited value out of range takes its
// key's default, said once, and everything in range (progress above all)
// stays as it was; the game checks its store before the first scene.
#include "level/PrefRanges.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "level/PrefKeys.hpp"
#include "menus/MenuButtonEvents.hpp"

using namespace treadfire;

namespace {

using PrefRangesTest = treadfire::testing::LoggedTest;

std::string shown(const engine::PrefStore& store, const std::string& key) {
    for (const auto& [k, v] : store.entries())
        if (k == key)
            return std::holds_alternative<int>(v) ? "int " + std::to_string(std::get<int>(v))
                                                  : "float " + engine::str(std::get<float>(v));
    return "absent";
}

TEST_F(PrefRangesTest, OutOfRangeValuesTakeTheirDefaultOnceAndTheRestStays) {
    struct Case {
        const char* line;     // as a player might have edited it: "int KEY VALUE"
        const char* after;    // the stored value once checked
        const char* warning;  // "": none
    };
    const Case cases[] = {
        {"int ScreenResolution 2147483647", "int 10",
         "preference ScreenResolution = 2147483647: expected a whole number 0..10; using 10"},
        {"int control_type 9", "int 1", "control_type = 9: expected a whole number 1..2"},
        {"int control_type 2", "int 2", ""},
        {"int sound_enabled 5", "int 1", "sound_enabled = 5"},
        {"int SUN_LIGHT_ROTATE -1", "int 0", "SUN_LIGHT_ROTATE = -1"},
        {"float AudioGlobalVolume 1.5", "float 0.7",
         "AudioGlobalVolume = 1.5: expected a number 0..1; using 0.7"},
        {"float AudioMenuMusicVolume nan", "float 0.7", "= nan"},
        {"int AudioMenuMusicVolume 1", "float 1", ""},
        {"float control_type 2", "int 1", "control_type = 2 (a float)"},
        {"int ui_size 500", "int 100", "ui_size = 500: expected a whole number 80..150"},
        {"int frame_cap 0", "int 0", ""},
        {"int frame_cap 5", "int 0", "frame_cap = 5: expected a whole number 0 or 10..1000"},
        {"int PEREVOD_TEXT 99", "int 99", ""},  // a file may come for it
        {"int PEREVOD_TEXT -2", "int 0", "PEREVOD_TEXT = -2"},
        // Progress: in range it stays, out of range it locks, never opens.
        {"int LEVEL_7 0", "int 0", ""},
        {"int LEVEL_DESERTS_21 7", "int 1", "LEVEL_DESERTS_21 = 7"},
        {"int LOCATION_WINTER 3", "int 1", "LOCATION_WINTER = 3"},
        {"int stars_winter_04 3", "int 3", ""},
        {"int stars_winter_04 4", "int 0", "stars_winter_04 = 4: expected a whole number 0..3"},
        {"float best_time_forest_02 42.5", "float 42.5", ""},
        {"float best_time_forest_02 -1", "float 0", "best_time_forest_02 = -1"},
        {"int ReShow 4", "int 0", "ReShow = 4"},
        // Each difficulty keeps its own records, checked as normal's are.
        {"int stars_hard_winter_04 4", "int 0", "stars_hard_winter_04 = 4"},
        {"float best_time_easy_forest_02 42.5", "float 42.5", ""},
        {"int difficulty 3", "int 1", "difficulty = 3: expected a whole number 0..2; using 1"},
        {"int camera_shake -1", "int 2", "camera_shake = -1"},
        {"int toggle_fire 2", "int 0", "toggle_fire = 2"},
        // A store the menu set up once is never taken for a new one.
        {"int NewGame 7", "int 1", "NewGame = 7"},
        // Keys the game does not list are left alone.
        {"int some_other_key 123456", "int 123456", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string line = c.line;
        const std::string key =
            line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
        engine::Log::clear_captured();
        engine::PrefStore store{std::filesystem::path()};
        ASSERT_TRUE(
            store.load_text(std::string("treadfire-prefs 2\nint LEVEL_3 0\n") + c.line + "\n"));
        const bool bad = *c.warning != '\0';
        EXPECT_EQ(PrefRanges::check(store), bad ? 1 : 0);
        EXPECT_EQ(shown(store, key), c.after);
        EXPECT_EQ(shown(store, "LEVEL_3"), "int 0");
        const auto lines = log_lines();
        if (bad) {
            ASSERT_EQ(lines.size(), 1u) << engine::Log::captured();
            EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << engine::Log::captured();
        }
        // Once replaced, nothing more is said.
        engine::Log::clear_captured();
        EXPECT_EQ(PrefRanges::check(store), 0);
        EXPECT_TRUE(log_lines().empty()) << engine::Log::captured();
    }
}

TEST_F(PrefRangesTest, TheGameChecksItsStoreBeforeTheFirstScene) {
    treadfire::testing::TestDir dir("pref_ranges");
    std::filesystem::create_directories(dir.path());
    {
        std::ofstream f(dir.path() / engine::PrefStore::file_name);
        f << "treadfire-prefs 2\nint NewGame 1\nint New_Game1 1\nint ScreenResolution 2147483647\n"
             "int control_type 9\nint LEVEL_5 0\nint stars_forest_04 2\n";
    }
    engine::Options o;
    o.headless = true;
    o.scene = "menu";
    o.data_dir = dir.string();
    {
        engine::App app(o, game_hooks());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        auto& w = app.world();
        for (int i = 0; i < 10 && !w.scene_started(); ++i) app.step();
        app.step();
        auto* menu = w.find_object_of_type<MenuButtonEvents>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->TEXT_SCREEN_RENDER_SIZE->text, "100%");
        EXPECT_EQ(menu->TEXT_MENU.at(12)->text, "JOYSTICK + TOUCH");
        EXPECT_EQ(engine::prefs().get_int(keys::ScreenResolution, -1), 10);
        EXPECT_EQ(engine::prefs().get_int(keys::control_type, -1), 1);
        EXPECT_EQ(engine::prefs().get_int("LEVEL_5", -1), 0);
        EXPECT_EQ(engine::prefs().get_int("stars_forest_04", -1), 2);
    }
    EXPECT_NE(engine::Log::captured().find("preference ScreenResolution = 2147483647"),
              std::string::npos)
        << engine::Log::captured();
}

}  // namespace
