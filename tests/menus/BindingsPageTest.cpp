// SPDX-License-Identifier: MIT
// The controls page of the options: choose a row, press the new key or pad
// button; clashes and fixed keys refused with a message; saved at once and
// read back at the next start; the defaults button and the rumble switch.
#include <functional>

#include "MenuFixture.hpp"
#include "level/PrefKeys.hpp"
#include "menus/BindingsPage.hpp"
#include "player/InputBindings.hpp"

using namespace treadfire;
using engine::Key;
using engine::PadButton;

namespace {

// Drives the controls page as a player would: tap a row, press a key or pad button, then compare
// the page's text, the bindings in use and the file on disk. A tapped row puts the page into a
// waiting state, and the next press is either taken and saved, refused with a message, or, for
// Escape, ends the wait. The bindings in use are shared by the whole program, so the fixture sets
// them to the defaults before the menu opens and again after each test.
struct BindingsPageTest : treadfire::testing::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        InputBindings::current() = InputBindings();
        open_menu();
        tap("OPEN_OPTIONS");
        tap("OPEN_BINDINGS");
    }
    // Both players' sets are put back, or a key bound here would reach later tests. The second
    // player's defaults are second_player(), not a plain InputBindings().
    void TearDown() override {
        InputBindings::current() = InputBindings();
        InputBindings::current(1) = InputBindings::second_player();
        MenuFixture::TearDown();
    }
    BindingsPage& page() { return *world.find_object_of_type<BindingsPage>(); }
    engine::Input& input() { return *world.system<engine::Input>(); }
    // Down and up are queued together, and two frames then let the page take the press before a
    // test looks at the result.
    void press(Key k) {
        input().push_key(k, true);
        input().push_key(k, false);
        frames(2);
    }
    // Presses on pad 1, which a test first connects with push_pad_added(1).
    void press(PadButton b) {
        input().push_pad_button(1, b, true);
        input().push_pad_button(1, b, false);
        frames(2);
    }
    // The store as the next start of the game reads it from disk.
    InputBindings saved() {
        engine::PrefStore disk(scratch.path() / engine::PrefStore::file_name);
        disk.load();
        return InputBindings::load(disk);
    }
    // Reads the same file as saved(), but the second player's set from it.
    InputBindings saved_second() {
        engine::PrefStore disk(scratch.path() / engine::PrefStore::file_name);
        disk.load();
        return InputBindings::load_second(disk);
    }
};

}  // namespace

TEST_F(BindingsPageTest, ANewKeyOrButtonIsTakenSavedAndReadBackAtTheNextStart) {
    tap("BIND_KEY_fire");
    EXPECT_EQ(page().waiting_for(), Action::Fire);
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::Fire)]->text, "...");
    press(Key::F);
    // Action::Count stands for no action: the page is not waiting.
    EXPECT_EQ(page().waiting_for(), Action::Count);
    EXPECT_EQ(InputBindings::current().key(Action::Fire), Key::F);
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::Fire)]->text, "F");

    input().push_pad_added(1);
    tap("BIND_PAD_pause");
    press(PadButton::Back);
    EXPECT_EQ(InputBindings::current().pad(Action::Pause), PadButton::Back);
    EXPECT_EQ(page().padTexts[static_cast<int>(Action::Pause)]->text, "BACK");

    InputBindings after_restart = saved();
    EXPECT_EQ(after_restart.key(Action::Fire), Key::F);
    EXPECT_EQ(after_restart.pad(Action::Pause), PadButton::Back);
    // Comparing whole sets also catches another action changed or lost on the way through the
    // file.
    EXPECT_EQ(after_restart, InputBindings::current());
}

TEST_F(BindingsPageTest, ClashesAndFixedKeysAreRefusedWithAMessageAndChangeNothing) {
    input().push_pad_added(1);
    struct Case {
        const char* row;
        // The press is kept as a function because some rows are answered with a key and others
        // with a pad button; it gets the fixture passed in to reach press().
        std::function<void(BindingsPageTest&)> answer;
        const char* message;
    };
    const Case cases[] = {
        {"BIND_KEY_drive_up", [](BindingsPageTest& t) { t.press(Key::Q); },
         "Q already belongs to TURRET LEFT"},
        {"BIND_KEY_pause", [](BindingsPageTest& t) { t.press(Key::F12); },
         "F12 is fixed and cannot be bound"},
        {"BIND_KEY_fire", [](BindingsPageTest& t) { t.press(Key::Up); },
         "UP is fixed and cannot be bound"},
        {"BIND_PAD_fire", [](BindingsPageTest& t) { t.press(PadButton::DpadUp); },
         "D-PAD UP already belongs to DRIVE UP"},
        {"BIND_PAD_fire", [](BindingsPageTest& t) { t.press(PadButton::Guide); },
         "GUIDE is fixed and cannot be bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tap(c.row);
        c.answer(*this);
        EXPECT_EQ(page().message(), c.message);
        EXPECT_EQ(page().waiting_for(), Action::Count);
        // The whole set is compared, so a refusal may not have touched the other owner of the key
        // either. Each case thus starts from the defaults too.
        EXPECT_EQ(InputBindings::current(), InputBindings());
    }
    // The refused row shows its old key again, not the "..." of the wait.
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::DriveUp)]->text, "W");

    // Escape gives up waiting.
    tap("BIND_KEY_fire");
    press(Key::Escape);
    EXPECT_EQ(page().waiting_for(), Action::Count);
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::Fire)]->text, "SPACE");
    EXPECT_EQ(saved(), InputBindings()) << "nothing refused was stored";
}

TEST_F(BindingsPageTest, DefaultsButtonAndRumbleSwitchAreStored) {
    tap("BIND_KEY_fire");
    press(Key::F);
    // Fire was moved to F first, so the reset has a change to undo both in use and on disk.
    tap("RESET_BINDINGS");
    EXPECT_EQ(InputBindings::current(), InputBindings());
    EXPECT_EQ(saved(), InputBindings());
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::Fire)]->text, "SPACE");

    // Absent until the switch is first used. The tap then stores 0, so an unset key counts as on.
    EXPECT_EQ(store->get_int(keys::rumble_enabled, -1), -1);
    tap("RumbleToggleButtonEvent");
    EXPECT_EQ(store->get_int(keys::rumble_enabled, -1), 0);
    tap("BACK_BINDINGS");
    EXPECT_TRUE(world.ui_probe()->find_visible("OPEN_BINDINGS").has_value())
        << "back on the options";
}

TEST_F(BindingsPageTest, KeysThatAnswerTheWaitNeverMoveOrLeaveThePage) {
    input().push_pad_added(1);
    // Moves fire off Space, so that Space is free to be bound in the second case and its arrival
    // shows as a change.
    InputBindings::current().set_key(Action::Fire, Key::F);
    struct Case {
        const char* row;
        std::function<void(BindingsPageTest&)> answer;
        // The cases build on one another: the second gives fire Space, so the third expects Space
        // there while pause goes from Start to B.
        InputBindings::Binding fire, pause;  // what the two actions have after it
    };
    const InputBindings::Binding fire_f{Key::F, PadButton::A}, pause_p{Key::P, PadButton::Start};
    const Case cases[] = {
        // Escape gives up waiting and stays on the page.
        {"BIND_KEY_fire", [](BindingsPageTest& t) { t.press(Key::Escape); }, fire_f, pause_p},
        // Space and the pad's B are answers, not a press or a way back.
        {"BIND_KEY_fire",
         [](BindingsPageTest& t) { t.press(Key::Space); },
         {Key::Space, PadButton::A},
         pause_p},
        {"BIND_PAD_pause",
         [](BindingsPageTest& t) { t.press(PadButton::B); },
         {Key::Space, PadButton::A},
         {Key::P, PadButton::B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tap(c.row);
        // Stops here if the row is not waiting, since the key would then act as ordinary menu
        // input and the checks below would mean nothing.
        ASSERT_NE(page().waiting_for(), Action::Count);
        c.answer(*this);
        // Long enough for a press that also worked the menu to show, by starting another wait or
        // leaving the page.
        frames(30);
        EXPECT_EQ(page().waiting_for(), Action::Count);
        EXPECT_EQ(InputBindings::current()[Action::Fire], c.fire);
        EXPECT_EQ(InputBindings::current()[Action::Pause], c.pause);
        EXPECT_TRUE(visible("BACK_BINDINGS")) << "still on the page";
    }
    // Done waiting, Escape leaves the page.
    press(Key::Escape);
    // The same Escape that only ended a wait in the first case now goes back to the options.
    frames(30);
    EXPECT_FALSE(visible("BACK_BINDINGS"));
    EXPECT_TRUE(visible("OPEN_BINDINGS"));
}

// The switch turns the page to the second player's keys: they bind, save
// and reset on their own, and the first player's stay as they were.
TEST_F(BindingsPageTest, TheSecondPlayersKeysBindOnTheirOwnPage) {
    tap("SWITCH_PLAYER");
    EXPECT_EQ(page().player(), 1);
    // Up, refused as fixed on the first player's page, is drive up in the second player's set.
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::DriveUp)]->text,
              BindingsPage::key_label(Key::Up));
    tap("BIND_KEY_fire");
    press(Key::K);
    EXPECT_EQ(InputBindings::current(1).key(Action::Fire), Key::K);
    EXPECT_EQ(saved_second().key(Action::Fire), Key::K);
    EXPECT_EQ(saved(), InputBindings()) << "the first player's set is untouched";
    tap("BIND_KEY_drive_left");
    // Right already drives the second player right, so the clash is found within that player's own
    // set and the message names the key.
    press(Key::Right);
    EXPECT_NE(page().message().find(BindingsPage::key_label(Key::Right)), std::string::npos)
        << "taken by the second player's own drive right";
    tap("RESET_BINDINGS");
    // The reset follows the page shown: it returns this player to second_player(), not to the
    // first player's defaults.
    EXPECT_EQ(InputBindings::current(1), InputBindings::second_player());
    tap("SWITCH_PLAYER");
    // Turning back redraws the rows from the first player's set, where fire never left Space.
    EXPECT_EQ(page().keyTexts[static_cast<int>(Action::Fire)]->text,
              BindingsPage::key_label(Key::Space));
}
