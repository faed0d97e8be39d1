// SPDX-License-Identifier: MIT
// Keyboard focus on every screen: where it starts, that the arrows and Tab
// reach every button in reading order, that Enter and Space press, that
// Escape and the pad's B go back, and that a key still firing when a panel
// comes up does not press it.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "ScreenFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "level/Gameplay.hpp"
#include "level/PrefKeys.hpp"

using namespace treadfire;
using engine::Key;
using engine::NavCommand;
using treadfire::testing::Screen;
using treadfire::testing::screen_name;

using FocusTest = treadfire::testing::ScreenFixture;

// Each screen is opened twice, once for Escape and once for the pad's B, because the first key may
// already have left it. Where both names in a row are the same, as for Win, the focus must stay
// put. The empty second name for Pause means that play goes on, where nothing has the focus.
TEST_F(FocusTest, StartsOnTheMainActionAndEscapeOrThePadsBGoesBack) {
    struct Case {
        Screen screen;
        const char* first;  // "" : nothing takes the focus
        const char* after_escape;
        bool pad_b_too = true;  // B goes back just as Escape does
    };
    const Case cases[] = {
        {Screen::ConsentPolicy, "YesPrivacyPolicy", "YesPrivacyPolicy"},  // must be accepted
        {Screen::Consent, "CloseGDPR", "OPEN_SELECT_SESONS"},             // on to the menu
        {Screen::Menu, "OPEN_SELECT_SESONS", "QuitHidePanel"},            // asks to quit
        {Screen::Options, "SoundToggleButtonEvent", "OPEN_OPTIONS"},
        {Screen::Controls, "BIND_KEY_drive_up", "OPEN_BINDINGS"},
        {Screen::Access, "DIFFICULTY_BUTTON", "OPEN_ACCESS"},
        {Screen::DeleteProgress, "BACK_PANEL_DELETEGAMEPROGRESS", "OPEN_PANEL_DELETEGAMEPROGRESS"},
        {Screen::ConsentDialog, "CloseGDPR", "ResetGdpr"},
        {Screen::Quit, "QuitHidePanel", "QuitShowPanel"},
        {Screen::Locations, "OPEN_SESON_1", "OPEN_SELECT_SESONS"},
        {Screen::Levels, "LEVEL_1", "OPEN_SESON_1"},
        {Screen::LevelStart, "ButtonStartGame", "ButtonStartGame"},
        // During play nothing has the focus: the arrows steer the tank.
        {Screen::Hud, "", "ResumeButtonEvent", false},  // Escape pauses, B is no pause
        {Screen::Pause, "ResumeButtonEvent", ""},
        {Screen::Win, "NEXTLEVEL_UP", "NEXTLEVEL_UP"},
        {Screen::GameOver, "RestartButtonEvent", "RestartButtonEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(screen_name(c.screen));
        open(c.screen);
        EXPECT_EQ(focused(), c.first);
        // The dump marks the focused element, and only it.
        int marked = 0;
        // Counting the marks catches a second marked element, and comparing the name catches a
        // single mark on the wrong one.
        for (const engine::UiElementInfo& e : world.ui_probe()->describe_all())
            if (e.focused) {
                ++marked;
                EXPECT_EQ(e.object->name(), c.first);
            }
        // The first character of an empty name is the terminating zero, so Hud expects no mark and
        // every other row exactly one.
        EXPECT_EQ(marked, *c.first ? 1 : 0);
        key(Key::Escape);
        seconds(2.5);  // the consent screen goes on to the menu
        EXPECT_EQ(focused(), c.after_escape);

        // Escape may have moved to another screen, so B has to start from a freshly opened one.
        open(c.screen);
        auto& input = *world.system<engine::Input>();
        input.push_pad_added(0);
        input.push_pad_button(0, engine::PadButton::B, true);
        frames(1);
        input.push_pad_button(0, engine::PadButton::B, false);
        seconds(2.5);
        // Hud is the one row where the two keys differ: Escape lands on ResumeButtonEvent, while
        // after B the focus must still be empty.
        EXPECT_EQ(focused(), c.pad_b_too ? c.after_escape : c.first) << "after the pad's B";
        // The pad is taken away again so that the next row's Escape half starts without the one
        // added here.
        input.push_pad_removed(0);
        frames(1);
    }
}

// The arrows are checked by a search over the whole screen and Tab by a single round trip.
// Elements are compared by name, so two buttons of the same name on one screen would count as one
// and upset the number of Tabs.
TEST_F(FocusTest, ArrowsAndTabReachEveryButton) {
    for (Screen s : {Screen::ConsentPolicy, Screen::Consent, Screen::Menu, Screen::Options,
                     Screen::DeleteProgress, Screen::ConsentDialog, Screen::Quit, Screen::Locations,
                     Screen::Levels, Screen::Pause, Screen::Win, Screen::GameOver}) {
        SCOPED_TRACE(screen_name(s));
        open(s);
        std::set<std::string> all;
        for (const engine::FocusCandidate& c : ui().focus_candidates())
            all.insert(c.object->name());
        // Without candidates there would be no element to start the search from, so the test stops
        // here.
        ASSERT_FALSE(all.empty());
        const std::string start = focused();
        // Every element the arrows lead to from every element reached so far.
        std::set<std::string> reached{start};
        // Elements whose four directions are still to be tried. The last one added is taken first,
        // but the order does not affect the set that comes out.
        std::vector<engine::GameObject*> todo{ui().focused()};
        while (!todo.empty()) {
            engine::GameObject* from = todo.back();
            todo.pop_back();
            for (NavCommand d :
                 {NavCommand::Up, NavCommand::Down, NavCommand::Left, NavCommand::Right}) {
                // The previous direction may have moved the focus, so it is put back on the
                // element under test before each step.
                ui().set_focus(from);
                ui().navigate(d);
                // The insert succeeds only for a name not seen before, so each element is queued
                // once and the search ends. A direction that leaves the focus in place adds
                // nothing.
                if (reached.insert(focused()).second) todo.push_back(ui().focused());
            }
        }
        // Equality works both ways: a candidate the arrows never reach fails, and so does a focus
        // that lands on something outside the candidates.
        EXPECT_EQ(reached, all);
        // Tab visits each once and comes back round; Shift+Tab undoes it.
        open(s);
        std::set<std::string> tabbed;
        // The name is noted before each Tab, so as many presses as there are elements note each
        // once and end on the start. Pause has four: ResumeButtonEvent, RestartButtonEvent,
        // ExitButtonEvent and ReportButton are noted, and the fourth Tab returns to
        // ResumeButtonEvent.
        for (std::size_t i = 0; i < all.size(); ++i) {
            tabbed.insert(focused());
            key(Key::Tab);
        }
        EXPECT_EQ(tabbed, all);
        EXPECT_EQ(focused(), start);
        auto& input = *world.system<engine::Input>();
        // Shift has to stay down across the Tab press. On Pause this steps back from
        // ResumeButtonEvent to ReportButton, and the plain Tab after the release wraps forward
        // again. If Shift+Tab did nothing, the focus would end one element past the start.
        input.push_key(Key::LeftShift, true);
        key(Key::Tab);
        input.push_key(Key::LeftShift, false);
        key(Key::Tab);
        EXPECT_EQ(focused(), start);
    }
}

// Checks what a press does, not just where the focus goes: a panel opens, a toggle flips and is
// stored, a slider moves, and the game resumes.
TEST_F(FocusTest, EnterAndSpacePressTheFocusedElement) {
    open(Screen::Menu);
    key(Key::Enter);
    seconds(0.8);
    EXPECT_TRUE(menu().SelectSesonsPanel->game_object().active_self());
    EXPECT_EQ(focused(), "OPEN_SESON_1");

    open(Screen::Options);
    ASSERT_EQ(focused(), "SoundToggleButtonEvent");
    key(Key::Space);
    EXPECT_FALSE(menu().soundButton->is_on());
    // The fallback of -1 tells a stored "off" from a key that was never written.
    EXPECT_EQ(store->get_int(keys::sound_enabled, -1), 0);
    // Left and right step a focused slider instead of moving the focus.
    for (int i = 0; i < 20 && focused() != "AudioGlobalScrollBar"; ++i) key(Key::Tab);
    // The loop above gives up after 20 Tabs, so an unreachable slider fails here instead of
    // hanging the test. In the order listed further down, four Tabs are enough.
    ASSERT_EQ(focused(), "AudioGlobalScrollBar");
    // Read before the key press, so the expected step of 0.1 is measured from the present volume
    // and not from an assumed default.
    const float before = menu().AudioGlobalScrollBar->value();
    key(Key::Left);
    EXPECT_NEAR(menu().AudioGlobalScrollBar->value(), before - 0.1f, 1e-4);
    EXPECT_EQ(focused(), "AudioGlobalScrollBar");

    // In a level the pause panel's buttons answer the keys, the pause
    // button itself never takes the focus.
    open(Screen::Pause);
    key(Key::Down);
    EXPECT_EQ(focused(), "RestartButtonEvent");
    key(Key::Up);
    // Up has brought the focus back to ResumeButtonEvent, so Enter resumes the game; from
    // RestartButtonEvent it would press restart instead.
    key(Key::Enter);
    frames(2);
    EXPECT_TRUE(world.find_object_of_type<Gameplay>()->isPlaying());
}

TEST_F(FocusTest, APadMovesPressesAndGoesBackLikeTheKeys) {
    auto& input = *world.system<engine::Input>();
    input.push_pad_added(0);
    // One frame down and one frame up, so that two calls in a row count as two separate presses.
    auto button = [&](engine::PadButton b) {
        input.push_pad_button(0, b, true);
        frames(1);
        input.push_pad_button(0, b, false);
        frames(1);
    };
    open(Screen::Menu);
    ASSERT_EQ(focused(), "OPEN_SELECT_SESONS");
    button(engine::PadButton::DpadDown);
    const std::string below = focused();
    EXPECT_NE(below, "OPEN_SELECT_SESONS");
    // One push of the stick is one step, however long it is held.
    input.push_pad_axis(0, engine::PadAxis::LeftY, -1.0f);
    // The axis at -1 means up, which undoes the DpadDown step. It stays there for ten frames, and
    // the focus must still be on the element one step up.
    frames(10);
    EXPECT_EQ(focused(), "OPEN_SELECT_SESONS");
    // The stick is centred before the next button, so that it no longer asks for a move when the
    // quit question appears.
    input.push_pad_axis(0, engine::PadAxis::LeftY, 0.0f);
    frames(1);
    button(engine::PadButton::B);  // back: the quit question
    seconds(0.8);
    EXPECT_EQ(focused(), "QuitHidePanel");
    button(engine::PadButton::A);  // "no": back to the menu
    seconds(0.8);
    // Either place is accepted: the button that normally opens the question, or the menu's main
    // action, since here B opened the question without that button being pressed.
    const std::string back = focused();
    EXPECT_TRUE(back == "QuitShowPanel" || back == "OPEN_SELECT_SESONS") << back;
}

// Each row plays a level up to the win panel with its key in one of three states, checks that the
// panel was not pressed, and then checks that a fresh press does work. The second half matters,
// because a panel that ignored the key altogether would pass the first.
TEST_F(FocusTest, AKeyStillFiringWhenAPanelComesUpDoesNotPressIt) {
    auto& input = *world.system<engine::Input>();
    input.push_pad_added(0);
    auto pad_a = [&](bool down) { input.push_pad_button(0, engine::PadButton::A, down); };
    auto space = [&](bool down) { input.push_key(Key::Space, down); };
    auto enter = [&](bool down) { input.push_key(Key::Enter, down); };
    enum class Before { Mashed, Held, Untouched };  // the device up to the panel
    struct Case {
        const char* name;
        // Takes true for down and false for up, so the same steps can drive a keyboard key or a
        // pad button.
        std::function<void(bool)> device;
        Before before;
    };
    const Case cases[] = {
        {"space mashed", space, Before::Mashed},
        {"pad a mashed", pad_a, Before::Mashed},
        {"space held", space, Before::Held},
        {"pad a held", pad_a, Before::Held},
        {"enter, not firing before", enter, Before::Untouched},
    };
    auto pressed = [&] { return visible("LOADING_PANEl"); };  // on its way to the next level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("screen_win");
        seconds(1.5);
        go("ButtonStartGame");
        // A press every 0.2 s.
        auto press = [&] {
            // One frame down and eleven up make 12 frames, which is 0.2 s at 60 frames a second.
            c.device(true);
            frames(1);
            c.device(false);
            frames(11);
        };
        // Pressed once before the panel exists and not released until the panel has had the focus
        // for a while.
        if (c.before == Before::Held) c.device(true);
        // At most 40 rounds of 12 frames, about 8 s of play, for the win panel to appear. Each
        // round lasts equally long whether or not the key is mashed.
        for (int i = 0; i < 40 && focused() != "NEXTLEVEL_UP"; ++i) {
            if (c.before == Before::Mashed) {
                press();
            } else {
                frames(12);
            }
        }
        ASSERT_EQ(focused(), "NEXTLEVEL_UP");
        if (c.before == Before::Mashed) {
            press();
            press();  // 0.4 s on: still the shots' presses
        } else if (c.before == Before::Held) {
            // The key is held for 0.2 s on the panel, then let go for another 0.2 s, so neither
            // the hold nor the release may press the button. This lasts as long as the two mashed
            // presses.
            seconds(0.2);
            c.device(false);
            seconds(0.2);
        }
        EXPECT_FALSE(pressed());
        // The keys that were firing get a pause first, so the next press is clearly a new one.
        // Enter was not firing and gets none: it must work right after the panel takes the focus,
        // so a fixed delay for every key would fail this row.
        if (c.before != Before::Untouched) seconds(0.2);
        // A fresh press once the panel has been up long enough.
        press();
        EXPECT_TRUE(pressed());
    }
}

TEST_F(FocusTest, TabAndArrowsVisitTheElementsInReadingOrder) {
    // From the element named first (the screen's own start when it is
    // that), each key press in turn: top to bottom, each row left to right.
    struct Case {
        Screen screen;
        Key key;
        // The first name is where the walk starts and the rest are what each press must reach. A
        // Tab row that ends on its first name also checks the wrap from the last element to the
        // first.
        std::vector<std::string> visits;
    };
    // Left and Right rows have to keep off the sliders, where those keys change the value and
    // leave the focus in place.
    const Case cases[] = {
        {Screen::Menu,
         Key::Tab,
         {"OPEN_SELECT_SESONS", "OPEN_EDITOR", "OPEN_OPTIONS", "QuitShowPanel", "OPEN_HOW_TO_PLAY",
          "CHANGE_PEREVOD", "OPEN_SELECT_SESONS"}},
        {Screen::Options,
         Key::Tab,
         {"SoundToggleButtonEvent",
          "SHADOWSToggleButtonEvent",
          "MusicToggleButtonEvent",
          "LIGHT_TURN_ToggleButtonEvent",
          "AudioGlobalScrollBar",
          "FullScreenToggleButtonEvent",
          "AudioMenuMusicScrollBar",
          "FrameCapButtonEvent",
          "ChangeResolutionMin",
          "ChangeResolution",
          "UiSizeSmaller",
          "UiSizeLarger",
          "ReplaysKeptFewer",
          "ReplaysKeptMore",
          "ControlTypeButtonEvent",
          "OPEN_PANEL_DELETEGAMEPROGRESS",
          "OPENALLLEVELS",
          "ChangeAutiFire_0",
          "ChangeAutiFire_1",
          "PRIVACE_POLICY",
          "ResetGdpr",
          "OPEN_BINDINGS",
          "BACK_OPTIONS",
          "OPEN_ACCESS",
          "SoundToggleButtonEvent"}},
        {Screen::Access,
         Key::Tab,
         {"DIFFICULTY_BUTTON", "SAFE_COLOURS_BUTTON", "CAMERA_SHAKE_BUTTON", "SOFT_FLASHES_BUTTON",
          "FIRE_MODE_BUTTON", "BACK_ACCESS", "DIFFICULTY_BUTTON"}},
        {Screen::Controls,
         Key::Tab,
         {"BIND_KEY_drive_up",     "BIND_PAD_drive_up",       "BIND_KEY_drive_down",
          "BIND_PAD_drive_down",   "BIND_KEY_drive_left",     "BIND_PAD_drive_left",
          "BIND_KEY_drive_right",  "BIND_PAD_drive_right",    "BIND_KEY_fire",
          "BIND_PAD_fire",         "BIND_KEY_turret_left",    "BIND_PAD_turret_left",
          "BIND_KEY_turret_right", "BIND_PAD_turret_right",   "BIND_KEY_pause",
          "BIND_PAD_pause",        "RumbleToggleButtonEvent", "RESET_BINDINGS",
          "BACK_BINDINGS",         "SWITCH_PLAYER",           "BIND_KEY_drive_up"}},
        {Screen::Pause,
         Key::Tab,
         {"ResumeButtonEvent", "RestartButtonEvent", "ExitButtonEvent", "ReportButton",
          "ResumeButtonEvent"}},
        {Screen::Win, Key::Tab, {"NEXTLEVEL_UP", "ExitButtonEvent", "WatchButton", "NEXTLEVEL_UP"}},
        {Screen::Menu, Key::Down, {"OPEN_SELECT_SESONS", "OPEN_EDITOR", "OPEN_OPTIONS"}},
        {Screen::Menu, Key::Up, {"QuitShowPanel", "OPEN_OPTIONS", "OPEN_EDITOR"}},
        {Screen::Options,
         Key::Down,
         {"SoundToggleButtonEvent", "MusicToggleButtonEvent", "AudioGlobalScrollBar",
          "AudioMenuMusicScrollBar", "UiSizeSmaller", "ControlTypeButtonEvent", "ChangeAutiFire_0",
          "OPEN_BINDINGS", "OPEN_ACCESS"}},
        {Screen::Options, Key::Right, {"SoundToggleButtonEvent", "SHADOWSToggleButtonEvent"}},
        {Screen::Options, Key::Right, {"ControlTypeButtonEvent", "OPEN_PANEL_DELETEGAMEPROGRESS"}},
        {Screen::Options, Key::Right, {"ChangeResolutionMin", "ChangeResolution"}},
        {Screen::Options, Key::Left, {"ChangeAutiFire_1", "ChangeAutiFire_0"}},
        {Screen::Options, Key::Right, {"OPEN_PANEL_DELETEGAMEPROGRESS", "OPENALLLEVELS"}},
        {Screen::Controls,
         Key::Down,
         {"BIND_KEY_drive_up", "BIND_KEY_drive_down", "BIND_KEY_drive_left", "BIND_KEY_drive_right",
          "BIND_KEY_fire"}},
        {Screen::Controls, Key::Right, {"BIND_KEY_fire", "BIND_PAD_fire"}},
        {Screen::Controls, Key::Left, {"BIND_PAD_pause", "BIND_KEY_pause"}},
        {Screen::Pause, Key::Down, {"ResumeButtonEvent", "RestartButtonEvent", "ExitButtonEvent"}},
        {Screen::Win, Key::Up, {"ExitButtonEvent", "NEXTLEVEL_UP"}},
    };
    for (const Case& c : cases) {
        // Several rows share a screen and a key, so the starting element is needed to tell which
        // one failed.
        SCOPED_TRACE(std::string(screen_name(c.screen)) + " " +
                     std::string(engine::key_name(c.key)) + " from " + c.visits.front());
        open(c.screen);
        if (focused() != c.visits.front()) {
            engine::GameObject* from = nullptr;
            for (const engine::FocusCandidate& f : ui().focus_candidates())
                if (f.object->name() == c.visits.front()) from = f.object;
            // A starting name that is not among the screen's candidates stops the test here,
            // before a null pointer is given the focus.
            ASSERT_NE(from, nullptr);
            ui().set_focus(from);
        }
        std::vector<std::string> visited{focused()};
        // The start counts as the first visit, so there is one press fewer than there are names:
        // the Win row for Tab has four names and makes three presses. A press that moves nothing
        // repeats the name and shows up in the comparison.
        while (visited.size() < c.visits.size()) {
            key(c.key);
            visited.push_back(focused());
        }
        EXPECT_EQ(visited, c.visits);
    }
}
