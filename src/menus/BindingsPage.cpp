// SPDX-License-Identifier: MIT
#include "menus/BindingsPage.hpp"

#include "engine/lang/Languages.hpp"

#include <cctype>
#include <utility>

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/DeviceHints.hpp"

namespace treadfire {

using engine::Key;
using engine::PadButton;

namespace {

// A text of the language files, by key.
struct Words {
    // Lets the player rebind keys and pad buttons, one action at a time. Choosing a row stores the
    // slot, the action and the current frame and starts the wait; the frame hook then polls the
    // input until something answers or Escape cancels. An answer goes to the live binding set of
    // the shown player, and its result decides between saving and a refusal message. Labels are
    // redrawn from that set after each outcome, so the page keeps no copy of the bindings.
    const char* key;
};

const char* pick(const Words& w) {
    const engine::Languages& lang = engine::languages();
    // A language number without a file falls back to 0 here, so callers can pass any text key
    // without checking the setting.
    const int language = lang.has(game_settings().PEREVOD) ? game_settings().PEREVOD : 0;
    const char* t = lang.text(w.key, language);
    return t ? t : "";
}

// Indexed by Action, so the order must follow that enum.
const Words kActions[kActionCount] = {
    {"controls.action.drive_up"},     {"controls.action.drive_down"},
    {"controls.action.drive_left"},   {"controls.action.drive_right"},
    {"controls.action.fire"},         {"controls.action.turret_left"},
    {"controls.action.turret_right"}, {"controls.action.pause"},
};
const Words kTitle{"controls.title"};
const Words kOpen{"controls.open"};
const Words kKey{"controls.key"};
const Words kPad{"controls.pad"};
const Words kRumble{"controls.rumble"};
const Words kReset{"controls.reset"};
const Words kBack{"controls.back"};
const Words kHint{"controls.hint"};
const Words kPressKey{"controls.press_key"};
const Words kPressPad{"controls.press_pad"};
const Words kCancel{"controls.cancel"};
const Words kTaken{"controls.taken"};
const Words kFixed{"controls.fixed"};
const Words kSaved{"controls.saved"};
const Words kDefaults{"controls.defaults"};

// Turns an engine key name into a label: "left_shift" becomes "LEFT SHIFT".
std::string upper(std::string_view s) {
    std::string out;
    for (char c : s) out += c == '_' ? ' ' : static_cast<char>(std::toupper(c));
    return out;
}

// Keys keep the names printed on their caps, which are Latin on the
// keyboards of every language here; only these are translated.
const std::pair<Key, Words> kKeyNames[] = {
    {Key::Up, {"controls.key_up"}},     {Key::Down, {"controls.key_down"}},
    {Key::Left, {"controls.key_left"}}, {Key::Right, {"controls.key_right"}},
    {Key::Space, {"keys.space"}},       {Key::Enter, {"keys.enter"}},
};
// Buttons by what they are, whatever pad is in hand; the rest as the hints
// name them.
const std::pair<PadButton, Words> kPadNames[] = {
    {PadButton::DpadUp, {"controls.dpad_up"}},
    {PadButton::DpadDown, {"controls.dpad_down"}},
    {PadButton::DpadLeft, {"controls.dpad_left"}},
    {PadButton::DpadRight, {"controls.dpad_right"}},
    {PadButton::LeftShoulder, {"controls.left_shoulder"}},
    {PadButton::RightShoulder, {"controls.right_shoulder"}},
    {PadButton::LeftStick, {"controls.left_stick"}},
    {PadButton::RightStick, {"controls.right_stick"}},
    {PadButton::Guide, {"controls.guide"}},
};

}  // namespace

// The translated names are searched first; a key not listed there shows its engine name in
// capitals.
std::string BindingsPage::key_label(Key k) {
    for (const auto& [key, words] : kKeyNames)
        if (key == k) return pick(words);
    return upper(engine::key_name(k));
}

std::string BindingsPage::pad_label(PadButton b) {
    for (const auto& [button, words] : kPadNames)
        if (button == b) return pick(words);
    // The generic family keeps the label independent of the pad connected.
    return DeviceHints::pad_label(b, engine::PadFamily::Generic, game_settings().PEREVOD);
}

void BindingsPage::on_start() {
    refresh();
}

// Rewrites every label from the settings and the bindings, which also replaces a "..." left in a
// row by an earlier wait.
void BindingsPage::refresh() {
    auto set = [](const TextRef& t, std::string s) {
        if (engine::Text* text = t.get()) text->text = std::move(s);
    };
    language_ = game_settings().PEREVOD;
    const InputBindings& b = InputBindings::current(player_);
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        set(actionTexts[i], pick(kActions[i]));
        set(keyTexts[i], key_label(b.key(a)));
        set(padTexts[i], pad_label(b.pad(a)));
    }
    set(titleText, pick(kTitle));
    set(openText, pick(kOpen));
    set(keyHeader, pick(kKey));
    set(padHeader, pick(kPad));
    set(rumbleText, pick(kRumble));
    set(resetText, pick(kReset));
    set(backText, pick(kBack));
    // Unlike the other labels, this one keeps its old text when the language files have none for
    // it.
    if (const char* t = engine::languages().text(
            player_ == 1 ? "coop.bindings_p2" : "coop.bindings_p1", language_))
        set(playerText, t);
    set(messageText, message_);
    // Set without notifying, so that a redraw is not taken for the player's own switch. A missing
    // key shows as on.
    if (engine::Toggle* t = rumbleButton.get())
        t->set_is_on_without_notify(prefs().get_int(keys::rumble_enabled, 1) == 1);
}

// Every start and end of a wait goes through here, so the flag and the hold on navigation change
// together.
void BindingsPage::set_waiting(bool on) {
    waiting_ = on;
    // The key that answers must not also move or press the focus (Escape
    // would leave the page, Space press the row again).
    if (auto* ui = world().system<engine::UiSystem>()) ui->hold_navigation(on);
}

void BindingsPage::on_disable() {
    // A page disabled in the middle of a wait would otherwise leave the menu's navigation held.
    if (waiting_) set_waiting(false);
}

void BindingsPage::save() {
    InputBindings::current(player_).save(prefs());
    prefs().save();
}

void BindingsPage::OPEN_BINDINGS() {
    set_waiting(false);
    message_ = pick(kHint);
    refresh();
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(optionsPanel, bindingsPanel);
}

void BindingsPage::BACK_BINDINGS() {
    set_waiting(false);
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(bindingsPanel, optionsPanel);
}

void BindingsPage::SELECT_KEY(Action a) {
    select(Slot::Key, a);
}

void BindingsPage::SELECT_PAD(Action a) {
    select(Slot::Pad, a);
}

void BindingsPage::select(Slot slot, Action a) {
    // Action::Count and values outside the enum stop here, because the action later indexes the
    // caption and label arrays.
    if (static_cast<int>(a) < 0 || a >= Action::Count) return;
    if (MenuButtonEvents* m = menu.get()) m->PlaySound_click_button();
    set_waiting(true);
    slot_ = slot;
    action_ = a;
    // The press that chose the row is not the answer.
    selected_frame_ = world().time().frame_count;
    // The three parts are joined without separators, so any spacing has to come from the language
    // texts.
    message_ = std::string(pick(slot == Slot::Key ? kPressKey : kPressPad)) +
               pick(kActions[static_cast<int>(a)]) + pick(kCancel);
    refresh();
    const auto& row = slot == Slot::Key ? keyTexts : padTexts;
    // Must follow the redraw, which would put the bound name back over the dots.
    if (engine::Text* t = row[static_cast<int>(a)].get()) t->text = "...";
}

void BindingsPage::RESET_BINDINGS() {
    if (MenuButtonEvents* m = menu.get()) m->PlaySound_click_button();
    set_waiting(false);
    // Assigns through the reference, so the live set changes at once; the other player's set is
    // left alone.
    InputBindings::current(player_) =
        player_ == 1 ? InputBindings::second_player() : InputBindings();
    save();
    message_ = pick(kDefaults);
    refresh();
}

void BindingsPage::SWITCH_PLAYER() {
    if (MenuButtonEvents* m = menu.get()) m->PlaySound_click_button();
    set_waiting(false);
    // Flips between 0 and 1.
    player_ = 1 - player_;
    // The old message spoke of the other player's set.
    message_.clear();
    refresh();
}

void BindingsPage::RumbleToggleButtonEvent() {
    if (MenuButtonEvents* m = menu.get()) m->PlaySound_click_button();
    engine::Toggle* t = rumbleButton.get();
    if (!t) return;
    // Stores the state the toggle already shows; nothing is flipped here.
    prefs().set_int(keys::rumble_enabled, t->is_on() ? 1 : 0);
    prefs().save();
}

// Ends the wait whatever the result, so after a refusal the row must be chosen again. Only an
// accepted binding is saved.
void BindingsPage::take(InputBindings::Result r, const std::string& what) {
    set_waiting(false);
    switch (r.refusal) {
        case InputBindings::Refusal::None:
            save();
            message_ = pick(kSaved);
            break;
        case InputBindings::Refusal::Taken:
            // The result names the action that holds the key, and the message ends with it.
            message_ = what + pick(kTaken) + pick(kActions[static_cast<int>(r.other)]);
            break;
        case InputBindings::Refusal::Reserved:
        case InputBindings::Refusal::Unknown:
            message_ = what + pick(kFixed);
            break;
    }
    refresh();
}

void BindingsPage::on_frame() {
    if (language_ != game_settings().PEREVOD) refresh();
    auto* input = world().system<engine::Input>();
    if (!waiting_ || !input || world().time().frame_count == selected_frame_) return;
    // Tested before either slot, so Escape cancels a wait for a pad button too and is never
    // offered as a binding.
    if (input->key_down(Key::Escape)) {
        set_waiting(false);
        message_ = pick(kHint);
        refresh();
        return;
    }
    InputBindings& b = InputBindings::current(player_);
    if (slot_ == Slot::Key) {
        // With several keys pressed in one frame, the first in the engine's list is taken and the
        // rest are ignored.
        for (Key k : engine::named_keys())
            if (input->key_down(k)) return take(b.set_key(action_, k), key_label(k));
        // A wait for a key ignores the pad; the loop below likewise ignores keys.
        return;
    }
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
        const auto p = static_cast<PadButton>(i);
        if (input->pad_button_down(p)) return take(b.set_pad(action_, p), pad_label(p));
    }
}

void BindingsPage::inspect(engine::Inspector& in) {
    in.field("waiting_for", std::string(InputBindings::name(waiting_for())));
    in.field("message", message_);
    // Written only while the second player's set is shown.
    if (player_ != 0) in.field("player", player_);
}

}  // namespace treadfire
