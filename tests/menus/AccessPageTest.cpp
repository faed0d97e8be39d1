// SPDX-License-Identifier: MIT
// The difficulty and comfort page: each row steps through its choices and
// is saved at once, for the next start to read back; the level choice's
// difficulty button shows the stars kept at the difficulty chosen.
#include <gtest/gtest.h>

#include "../level/ScopedSettings.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Text.hpp"
#include "level/LevelRecord.hpp"
#include "level/PrefKeys.hpp"
#include "menus/AccessOptions.hpp"
#include "menus/AccessPage.hpp"
#include "menus/LocationCard.hpp"
#include "menus/MenuFixture.hpp"

using namespace treadfire;

namespace {

struct AccessPageTest : treadfire::testing::MenuFixture {
    treadfire::testing::ScopedSettings settings;

    void SetUp() override {
        MenuFixture::SetUp();
        game_settings() = GameSettings{};
        engine::prefs().set_int(keys::NewGame, 1);
    }
    std::string shown(const char* button) {
        auto found = world.ui_probe()->find_visible(button);
        return found ? found->text.value_or("") : "(hidden)";
    }
    // The settings as the next start of the game reads them from disk.
    GameSettings saved() {
        engine::PrefStore disk(scratch.path() / engine::PrefStore::file_name);
        disk.load();
        GameSettings s;
        AccessOptions::load(disk, s);
        return s;
    }
};

}  // namespace

TEST_F(AccessPageTest, EachRowStepsThroughItsChoicesAndIsSavedAtOnce) {
    open_menu();
    tap("OPEN_OPTIONS");
    tap("OPEN_ACCESS");
    struct Row {
        const char* button;
        std::vector<const char*> shows;  // from the default on, then back to it
    };
    const Row rows[] = {
        {"DIFFICULTY_BUTTON", {"NORMAL", "HARD", "EASY", "NORMAL"}},
        {"SAFE_COLOURS_BUTTON", {"STANDARD", "COLOUR-BLIND SAFE", "STANDARD"}},
        {"CAMERA_SHAKE_BUTTON", {"FULL", "OFF", "HALF", "FULL"}},
        {"SOFT_FLASHES_BUTTON", {"BRIGHT", "SOFT", "BRIGHT"}},
        {"FIRE_MODE_BUTTON", {"PRESS TO FIRE", "PRESS TO START AND STOP", "PRESS TO FIRE"}},
    };
    for (const Row& r : rows)
        for (std::size_t i = 0; i < r.shows.size(); ++i) {
            EXPECT_EQ(shown(r.button), r.shows[i]) << r.button << " step " << i;
            if (i + 1 < r.shows.size()) tap(r.button);
        }
    // One step of each, read back as the next start would.
    tap("DIFFICULTY_BUTTON");
    tap("SAFE_COLOURS_BUTTON");
    tap("CAMERA_SHAKE_BUTTON");
    tap("CAMERA_SHAKE_BUTTON");
    tap("SOFT_FLASHES_BUTTON");
    tap("FIRE_MODE_BUTTON");
    const GameSettings s = saved();
    EXPECT_EQ(s.difficulty, Difficulty::Hard);
    EXPECT_TRUE(s.safe_colours);
    EXPECT_EQ(s.shake, CameraShake::Half);
    EXPECT_TRUE(s.soft_flashes);
    EXPECT_TRUE(s.toggle_fire);
    EXPECT_EQ(game_settings().shake, CameraShake::Half);
    EXPECT_NE(world.find("DifficultyNote")->get_component<engine::Text>()->text.find("Hard"),
              std::string::npos);
    tap("BACK_ACCESS");
    EXPECT_NE(shown("OPEN_ACCESS"), "(hidden)");
}

TEST_F(AccessPageTest, TheLevelChoiceCountsTheStarsOfTheDifficultyChosen) {
    LevelRun run;
    run.seconds = 30.0;
    LevelRecord::keep_win(engine::prefs(), "forest_01", run, 3);
    LevelRecord::keep_win(engine::prefs(), "forest_02", run, 1, Difficulty::Hard);
    open_menu();
    tap("OPEN_SELECT_SESONS");
    auto stars = [&] {
        return world.find("OPEN_SESON_1")->get_component<LocationCard>()->starsText->text;
    };
    EXPECT_EQ(shown("DIFFICULTY_CHOICE"), "DIFFICULTY: NORMAL");
    EXPECT_EQ(stars(), "3 / 63");
    tap("DIFFICULTY_CHOICE");
    EXPECT_EQ(shown("DIFFICULTY_CHOICE"), "DIFFICULTY: HARD");
    EXPECT_EQ(stars(), "1 / 63");
    tap("DIFFICULTY_CHOICE");
    EXPECT_EQ(stars(), "0 / 63");
    EXPECT_EQ(saved().difficulty, Difficulty::Easy);
}
