// SPDX-License-Identifier: MIT
// The first level's lessons, played through the keyboard on the game's own
// level: each line in turn until its control is used, the pickup's line
// while one lies near, each kept so the next level teaches nothing again;
// and the words of each lesson for every device.
#include <gtest/gtest.h>

#include <string>

#include "../level/LevelFixture.hpp"
#include "../level/ScopedSettings.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "level/BotAtWheel.hpp"
#include "level/PrefKeys.hpp"
#include "player/FirstHints.hpp"
#include "player/InputBindings.hpp"
#include "player/TankController.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"

using namespace treadfire;
using engine::InputDevice;
using engine::Key;
using engine::PadFamily;

namespace {

struct FirstHintsTest : treadfire::testing::LevelFixture {
    FirstHintsTest() { level.tank = content::player_tank_template(); }

    // The line on screen, empty when none shows.
    std::string shown() {
        engine::GameObject* o = find("FirstHint");
        if (!o) return "";
        auto* t = o->get_component<engine::Text>();
        return t && t->enabled() && o->active_in_hierarchy() ? t->text : "";
    }
    static std::string words(FirstHints::Lesson l) {
        return FirstHints::text(l, InputDevice::Keys, PadFamily::Generic, InputBindings(), false,
                                0);
    }
    void hold(Key k, int n) {
        input().push_key(k, true);
        frames(n);
        input().push_key(k, false);
        frames(2);
    }
    void start() {
        seconds(1.5);  // past the black cover
        key(Key::Space);
        frames(2);
        ASSERT_TRUE(gameplay().isPlaying());
    }
    int kept() { return engine::prefs().get_int(keys::first_hints, -1); }
    glm::vec3 tank_at() {
        return world.find_object_of_type<TankController>()->transform().position();
    }
};

TEST_F(FirstHintsTest, EachLessonShowsInTurnUntilDoneAndOnlyOnce) {
    start_level();
    seconds(1.5);
    EXPECT_EQ(shown(), "") << "nothing before the start press";
    key(Key::Space);
    frames(2);
    ASSERT_TRUE(gameplay().isPlaying());
    EXPECT_EQ(shown(), words(FirstHints::Move));
    EXPECT_EQ(shown(), "WASD / ↑←↓→  TO DRIVE");
    frames(30);
    EXPECT_EQ(shown(), words(FirstHints::Move)) << "waits for the tank to move";

    hold(Key::W, 40);
    EXPECT_EQ(shown(), words(FirstHints::Aim));
    EXPECT_EQ(shown(), "Q E  TO AIM THE TURRET");
    hold(Key::E, 30);
    EXPECT_EQ(shown(), words(FirstHints::Fire));
    key(Key::Space);
    frames(2);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(kept(), FirstHints::Move | FirstHints::Aim | FirstHints::Fire);

    // A pickup coming into view near the tank, taken away again.
    const glm::vec3 at = tank_at();
    auto& pickup = world.spawn(content::bonus_pickup_template(0), at + glm::vec3(6, 0, 0));
    frames(2);
    EXPECT_EQ(shown(), words(FirstHints::Bonus));
    world.destroy(&pickup);
    frames(2);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(kept(), FirstHints::all_lessons);

    // The next level: all learnt, nothing shows, not even with a pickup near.
    reload();
    start();
    world.spawn(content::bonus_pickup_template(0), tank_at() + glm::vec3(6, 0, 0));
    frames(2);
    EXPECT_EQ(shown(), "");
}

TEST_F(FirstHintsTest, AKeptLessonIsSkippedAndTheBotIsTaughtNothing) {
    engine::prefs().set_int(keys::first_hints, FirstHints::Move);
    start_level();
    start();
    EXPECT_EQ(shown(), words(FirstHints::Aim));

    world.add_system<BotAtWheel>();
    reload();
    start();
    EXPECT_EQ(find("FirstHint"), nullptr);
}

TEST(FirstHintsWords, EachDeviceNamesItsOwnControls) {
    struct Row {
        FirstHints::Lesson lesson;
        InputDevice device;
        PadFamily family;
        bool aim_stick;
        int language;
        const char* text;
    };
    const Row rows[] = {
        {FirstHints::Move, InputDevice::Mouse, PadFamily::Generic, false, 0, "WASD  TO DRIVE"},
        {FirstHints::Move, InputDevice::Pad, PadFamily::Xbox, false, 0, "LEFT STICK  TO DRIVE"},
        {FirstHints::Move, InputDevice::Keys, PadFamily::Generic, false, 1,
         "WASD / ↑←↓→  —  ЕХАТЬ"},
        {FirstHints::Aim, InputDevice::Mouse, PadFamily::Generic, false, 0,
         "MOUSE  TO AIM THE TURRET"},
        {FirstHints::Aim, InputDevice::Touch, PadFamily::Generic, false, 0,
         "TAP  TO AIM THE TURRET"},
        {FirstHints::Aim, InputDevice::Touch, PadFamily::Generic, true, 0,
         "RIGHT STICK  TO AIM THE TURRET"},
        {FirstHints::Fire, InputDevice::Pad, PadFamily::PlayStation, false, 0, "✕ / R2  TO FIRE"},
        {FirstHints::Fire, InputDevice::Keys, PadFamily::Generic, false, 1, "ПРОБЕЛ  —  ОГОНЬ"},
        {FirstHints::Fire, InputDevice::Mouse, PadFamily::Generic, false, 0, "CLICK  TO FIRE"},
        {FirstHints::Bonus, InputDevice::Touch, PadFamily::Generic, false, 1,
         "НАЕДЬТЕ НА БОНУС, ЧТОБЫ ВЗЯТЬ ЕГО"},
    };
    const InputBindings defaults;
    for (const Row& r : rows)
        EXPECT_EQ(FirstHints::text(r.lesson, r.device, r.family, defaults, r.aim_stick, r.language),
                  r.text);
}

// Two players on one keyboard: each lesson names both halves' keys, and
// in the level the line is built so.
TEST(FirstHintsWords, ASharedKeyboardNamesBothPlayersKeys) {
    const InputBindings first, second = InputBindings::second_player();
    const std::pair<FirstHints::Lesson, const char*> rows[] = {
        {FirstHints::Move, "WASD / ↑←↓→  TO DRIVE"},
        {FirstHints::Aim, "Q E / DELETE PAGEDOWN  TO AIM THE TURRET"},
        {FirstHints::Fire, "SPACE / ENTER  TO FIRE"},
    };
    for (const auto& [lesson, line] : rows)
        EXPECT_EQ(FirstHints::text(lesson, InputDevice::Keys, PadFamily::Generic, first, false, 0,
                                   &second),
                  line);
    // A pad in each hand keeps its own words.
    EXPECT_EQ(FirstHints::text(FirstHints::Aim, InputDevice::Pad, PadFamily::Xbox, first, false, 0,
                               &second),
              "RIGHT STICK  TO AIM THE TURRET");
}

TEST_F(FirstHintsTest, TwoPlayersOnTheKeyboardAreBothTaughtToAim) {
    treadfire::testing::ScopedSettings settings;
    settings->players = 2;
    engine::prefs().set_int(keys::first_hints, FirstHints::Move);
    start_level();
    start();
    EXPECT_EQ(shown(), "Q E / DELETE PAGEDOWN  TO AIM THE TURRET");
}

}  // namespace
