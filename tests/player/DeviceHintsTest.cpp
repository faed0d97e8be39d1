// SPDX-License-Identifier: MIT
// The words for the device in hand: start prompts, the controls strip and
// key and pad button names, by pad family and language, following the
// bindings in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lang/Languages.hpp"
#include "player/DeviceHints.hpp"
#include "player/InputBindings.hpp"

using namespace treadfire;
using engine::InputDevice;
using engine::Key;
using engine::PadButton;
using engine::PadFamily;

namespace {

// Passed as the plain int language argument of the DeviceHints calls below: rows with 0 expect
// English words, rows with 1 Russian ones.
constexpr int en = 0, ru = 1;

// The prompt depends on the bindings as well as the device: with Fire on its default key the
// keyboard row reads PRESS SPACE, and with the same device and Fire moved to Enter it reads PRESS
// ENTER.
TEST(DeviceHintsTest, StartPromptNamesTheDeviceInHand) {
    InputBindings enter_fires;
    ASSERT_TRUE(enter_fires.set_key(Action::Fire, Key::Enter).ok());
    const InputBindings defaults;
    struct Row {
        InputDevice device;
        PadFamily family;
        int language;
        // Held by reference, so the binding sets must outlive the table; both are locals declared
        // ahead of it.
        const InputBindings& bindings;
        const char* prompt;
    };
    // The second touch row carries an Xbox family to show that the pad family leaves the touch
    // words alone. For pads the same default Fire button reads A on Xbox and Nintendo but ✕ on
    // PlayStation.
    const std::vector<Row> rows = {
        {InputDevice::Touch, PadFamily::Generic, en, defaults, "TAP ON THE SCREEN"},
        {InputDevice::Touch, PadFamily::Xbox, ru, defaults, "НАЖМИТЕ НА ЭКРАН"},
        {InputDevice::Keys, PadFamily::Generic, en, defaults, "PRESS SPACE"},
        {InputDevice::Keys, PadFamily::Generic, ru, defaults, "НАЖМИТЕ ПРОБЕЛ"},
        {InputDevice::Keys, PadFamily::Generic, en, enter_fires, "PRESS ENTER"},
        {InputDevice::Mouse, PadFamily::Generic, en, defaults, "CLICK ON THE SCREEN"},
        {InputDevice::Mouse, PadFamily::Generic, ru, defaults, "ЩЁЛКНИТЕ ПО ЭКРАНУ"},
        {InputDevice::Pad, PadFamily::Xbox, en, defaults, "PRESS A"},
        {InputDevice::Pad, PadFamily::Nintendo, en, defaults, "PRESS A"},
        {InputDevice::Pad, PadFamily::PlayStation, en, defaults, "PRESS ✕"},
        {InputDevice::Pad, PadFamily::PlayStation, ru, defaults, "НАЖМИТЕ ✕"},
    };
    // A mismatch doesn't stop the loop, so one run reports each bad row; the numbers printed are
    // device, family and language, which pick out the row.
    for (const Row& r : rows)
        EXPECT_EQ(DeviceHints::start_prompt(r.device, r.family, r.bindings, r.language), r.prompt)
            << static_cast<int>(r.device) << " " << static_cast<int>(r.family) << " " << r.language;
}

TEST(DeviceHintsTest, PadButtonsAreNamedAsTheirFamilyPrintsThem) {
    struct Row {
        PadButton button;
        PadFamily family;
        int language;
        const char* label;
    };
    // Words change with the language, printed symbols and short codes don't: Start is MENU or МЕНЮ
    // on Xbox, yet + on Nintendo even in Russian. Nintendo's Back label is the minus sign, not an
    // ASCII hyphen, and the comparison is exact.
    const std::vector<Row> rows = {
        {PadButton::A, PadFamily::Generic, en, "A"},
        {PadButton::B, PadFamily::PlayStation, en, "○"},
        {PadButton::X, PadFamily::PlayStation, ru, "□"},
        {PadButton::Y, PadFamily::PlayStation, en, "△"},
        {PadButton::Y, PadFamily::Nintendo, en, "Y"},
        {PadButton::LeftShoulder, PadFamily::Xbox, en, "LB"},
        {PadButton::RightShoulder, PadFamily::PlayStation, en, "R1"},
        {PadButton::LeftShoulder, PadFamily::Nintendo, en, "L"},
        {PadButton::Start, PadFamily::Generic, en, "START"},
        {PadButton::Start, PadFamily::Generic, ru, "СТАРТ"},
        {PadButton::Start, PadFamily::Xbox, en, "MENU"},
        {PadButton::Start, PadFamily::Xbox, ru, "МЕНЮ"},
        {PadButton::Start, PadFamily::PlayStation, en, "OPTIONS"},
        {PadButton::Start, PadFamily::Nintendo, ru, "+"},
        {PadButton::Back, PadFamily::Nintendo, en, "−"},
        {PadButton::DpadUp, PadFamily::Generic, en, "D-PAD ↑"},
        {PadButton::DpadLeft, PadFamily::Xbox, ru, "КРЕСТОВИНА ←"},
        {PadButton::RightStick, PadFamily::PlayStation, en, "R3"},
        {PadButton::Start, PadFamily::PlayStation, ru, "ПАРАМЕТРЫ"},
        {PadButton::Back, PadFamily::PlayStation, ru, "ПОДЕЛИТЬСЯ"},
        {PadButton::Touchpad, PadFamily::PlayStation, ru, "ТАЧПАД"},
        {PadButton::Paddle2, PadFamily::Xbox, ru, "ЛЕПЕСТОК 2"},
        {PadButton::Paddle4, PadFamily::Generic, en, "PADDLE 4"},
        {PadButton::Misc1, PadFamily::Generic, ru, "ДОП. КНОПКА"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DeviceHints::pad_label(r.button, r.family, r.language), r.label)
            << static_cast<int>(r.button) << " " << static_cast<int>(r.family) << " " << r.language;
}

// The strips are searched for fragments, so the order of entries is left open, but the two spaces
// between a control and its action are part of each match.
TEST(DeviceHintsTest, ControlsStripNamesTheBoundKeysAndButtons) {
    const InputBindings defaults;
    auto strip = [&](InputDevice d, PadFamily f, int l, const InputBindings& b) {
        return DeviceHints::controls_strip(d, f, b, l);
    };
    const std::string keys = strip(InputDevice::Keys, PadFamily::Generic, en, defaults);
    for (const char* part : {"WASD", "MOVE", "Q E  TURRET", "SPACE  FIRE", "P / ESC  PAUSE"})
        EXPECT_NE(keys.find(part), std::string::npos) << part << " in " << keys;
    const std::string ru_keys = strip(InputDevice::Keys, PadFamily::Generic, ru, defaults);
    EXPECT_NE(ru_keys.find("ПРОБЕЛ  ОГОНЬ"), std::string::npos) << ru_keys;
    // Finding the Russian entry alone would not rule out an English one beside it, hence the
    // search for a word that must be absent.
    EXPECT_EQ(ru_keys.find("FIRE"), std::string::npos) << ru_keys;

    const std::string mouse = strip(InputDevice::Mouse, PadFamily::Generic, en, defaults);
    EXPECT_NE(mouse.find("MOUSE  AIM"), std::string::npos) << mouse;
    EXPECT_NE(mouse.find("CLICK  FIRE"), std::string::npos) << mouse;

    const std::string ps = strip(InputDevice::Pad, PadFamily::PlayStation, en, defaults);
    // Fire on a pad names two controls, the bound button and then the trigger, each in the
    // family's own terms: ✕ / R2 here, A / ZR for Nintendo below.
    EXPECT_NE(ps.find("✕ / R2  FIRE"), std::string::npos) << ps;
    EXPECT_NE(ps.find("OPTIONS  PAUSE"), std::string::npos) << ps;
    const std::string nin = strip(InputDevice::Pad, PadFamily::Nintendo, ru, defaults);
    EXPECT_NE(nin.find("A / ZR  ОГОНЬ"), std::string::npos) << nin;
    EXPECT_NE(nin.find("+  ПАУЗА"), std::string::npos) << nin;

    // Touch gets an exactly empty strip, not one with blank entries.
    EXPECT_EQ(strip(InputDevice::Touch, PadFamily::Generic, en, defaults), "");

    // Rebound keys are the ones named; a key with a long name is not run together.
    InputBindings b;
    ASSERT_TRUE(b.set_key(Action::DriveUp, Key::I).ok());
    ASSERT_TRUE(b.set_key(Action::DriveLeft, Key::J).ok());
    ASSERT_TRUE(b.set_key(Action::DriveDown, Key::K).ok());
    ASSERT_TRUE(b.set_key(Action::DriveRight, Key::L).ok());
    ASSERT_TRUE(b.set_key(Action::Fire, Key::LeftShift).ok());
    // Names are listed up, left, down, right, the order that gives WASD by default; four single
    // letters are joined with nothing between.
    EXPECT_EQ(DeviceHints::drive_keys(b, en), "IJKL");
    EXPECT_NE(strip(InputDevice::Keys, PadFamily::Generic, en, b).find("LEFT SHIFT  FIRE"),
              std::string::npos);
    // One long name is enough to put slashes between all four, including the letters J, K and L
    // that were joined a moment ago.
    ASSERT_TRUE(b.set_key(Action::DriveUp, Key::Keypad8).ok());
    EXPECT_EQ(DeviceHints::drive_keys(b, en), "KEYPAD 8/J/K/L");
}

// Two players on one keyboard: each half named with the keys bound to it,
// the arrows only as the second's.
TEST(DeviceHintsTest, SharedKeysStripNamesEachPlayersHalf) {
    InputBindings second = InputBindings::second_player();
    // Moves Fire off this set's default, so the strip can only show RIGHT CTRL by reading the set
    // it is given.
    ASSERT_TRUE(second.set_key(Action::Fire, Key::RightCtrl).ok());
    const std::string line = DeviceHints::shared_keys_strip(InputBindings(), second, en);
    // Where the second half begins; the checks below use it as the border, so the test stops here
    // if it isn't found.
    const std::size_t p2 = line.find("P2");
    ASSERT_NE(p2, std::string::npos) << line;
    // Searching backwards from the border and getting 0 means the line opens with the first
    // player's half.
    EXPECT_EQ(line.rfind("P1  WASD · Q E · SPACE", p2), 0u) << line;
    EXPECT_NE(line.find("RIGHT CTRL", p2), std::string::npos) << line;
    // The first arrow in the whole line must also be the first one from P2 onwards; an arrow in
    // the first half would give the left search a smaller index.
    EXPECT_EQ(line.find("↑", 0), line.find("↑", p2)) << "the arrows are the second's only";
}

}  // namespace
