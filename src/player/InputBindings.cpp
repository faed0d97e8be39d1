// SPDX-License-Identifier: MIT
#include "player/InputBindings.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

using engine::Key;
using engine::PadButton;

namespace {

// Keeps one key and one pad button per action, answers whether an action is held or pressed, and
// moves the set to and from the preference store. The actions' integer values index the name
// table, the default table and the bindings, so all of them must keep the enum's order. Rebinding
// and loading apply the same rules: a control must have a name, must not be reserved, and must not
// serve two actions of one set. Rebinding refuses a bad change, while loading falls back to
// defaults. The second player's set differs in its default keys, its preference names and its
// right to the arrows, all decided by second_.
constexpr std::string_view kNames[kActionCount] = {
    "drive_up", "drive_down",  "drive_left",   "drive_right",
    "fire",     "turret_left", "turret_right", "pause",
};

}  // namespace

InputBindings::InputBindings() {
    bindings_ = {{
        {Key::W, PadButton::DpadUp},
        {Key::S, PadButton::DpadDown},
        {Key::A, PadButton::DpadLeft},
        {Key::D, PadButton::DpadRight},
        {Key::Space, PadButton::A},
        {Key::Q, PadButton::LeftShoulder},
        {Key::E, PadButton::RightShoulder},
        {Key::P, PadButton::Start},
    }};
}

// Starts from the first player's defaults and replaces only the keys, which is how the pad buttons
// stay the same. The key list follows the Action order, so Enter is Fire and Backspace is Pause.
InputBindings InputBindings::second_player() {
    InputBindings b;
    b.second_ = true;
    const Key keys[kActionCount] = {Key::Up,    Key::Down,   Key::Left,     Key::Right,
                                    Key::Enter, Key::Delete, Key::PageDown, Key::Backspace};
    for (int i = 0; i < kActionCount; ++i) b.bindings_[static_cast<std::size_t>(i)].key = keys[i];
    return b;
}

// reserved is static and cannot know whose set it serves; the exception for the arrows is made
// here. Up is refused in the first set and allowed in the second, while Escape is refused in both.
bool InputBindings::refused(Key k) const {
    const bool arrow = k == Key::Up || k == Key::Down || k == Key::Left || k == Key::Right;
    return reserved(k) && !(second_ && arrow);
}

// Separate prefixes keep the two players' stored bindings from overwriting each other.
std::string InputBindings::key_pref(Action a) const {
    return second_ ? "bind2_key_" + std::string(name(a)) : keys::bind_key(name(a));
}

std::string InputBindings::pad_pref(Action a) const {
    return second_ ? "bind2_pad_" + std::string(name(a)) : keys::bind_pad(name(a));
}

// The names are part of the preference keys, so renaming one makes bindings already stored under
// it unreadable. Action::Count has index 8 and gets an empty name.
std::string_view InputBindings::name(Action a) {
    return index(a) < std::size(kNames) ? kNames[index(a)] : std::string_view{};
}

bool InputBindings::reserved(Key k) {
    switch (k) {
        case Key::Escape:
        case Key::F3:
        case Key::F11:
        case Key::F12:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            return true;
        default:
            return false;
    }
}

bool InputBindings::reserved(PadButton b) {
    return b == PadButton::Guide;
}

bool InputBindings::held(Action a, const engine::Input& input) const {
    const Binding& b = (*this)[a];
    return input.key(b.key) || input.pad_button(b.pad);
}

bool InputBindings::pressed(Action a, const engine::Input& input) const {
    const Binding& b = (*this)[a];
    return input.key_down(b.key) || input.pad_button_down(b.pad);
}

// All checks come before the write, so a refusal changes nothing. On the defaults, giving W to
// Fire returns Taken with DriveUp as the holder; giving Fire its own Space again succeeds, because
// the action itself is skipped in the search.
InputBindings::Result InputBindings::set_key(Action a, Key k) {
    if (index(a) >= bindings_.size() || engine::key_name(k).empty()) return {Refusal::Unknown};
    if (refused(k)) return {Refusal::Reserved};
    for (int i = 0; i < kActionCount; ++i)
        if (static_cast<Action>(i) != a && bindings_[i].key == k)
            return {Refusal::Taken, static_cast<Action>(i)};
    bindings_[index(a)].key = k;
    return {};
}

InputBindings::Result InputBindings::set_pad(Action a, PadButton b) {
    if (index(a) >= bindings_.size() || engine::pad_button_name(b).empty())
        return {Refusal::Unknown};
    // No exception for the second player is needed here: the guide button is reserved in both
    // sets.
    if (reserved(b)) return {Refusal::Reserved};
    for (int i = 0; i < kActionCount; ++i)
        if (static_cast<Action>(i) != a && bindings_[i].pad == b)
            return {Refusal::Taken, static_cast<Action>(i)};
    bindings_[index(a)].pad = b;
    return {};
}

InputBindings InputBindings::load(const engine::PrefStore& store) {
    return load_into(InputBindings(), store);
}

InputBindings InputBindings::load_second(const engine::PrefStore& store) {
    return load_into(second_player(), store);
}

InputBindings InputBindings::load_into(InputBindings out, const engine::PrefStore& store) {
    // Copied before the loop overwrites out, to have the untouched set at hand if a clash is
    // found.
    const InputBindings defaults = out;
    // Each stored value on its own first: one that is no bindable key or
    // button is logged and its action keeps the default.
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        Binding& b = out.bindings_[i];
        const std::string kk = out.key_pref(a), pk = out.pad_pref(a);
        // The current default is the fallback, so an absent preference simply yields the default
        // again.
        const int k = store.get_int(kk, static_cast<int>(b.key));
        const int p = store.get_int(pk, static_cast<int>(b.pad));
        const auto key = static_cast<Key>(k);
        const auto pad = static_cast<PadButton>(p);
        // Asks out rather than the static reserved, so that the second player's stored arrows are
        // accepted.
        if (!engine::key_name(key).empty() && !out.refused(key))
            b.key = key;
        else
            engine::log_warning(
                engine::str("controls: ", kk, " = ", k, " is no key to bind; the default stays"));
        if (p >= 0 && !engine::pad_button_name(pad).empty() && !reserved(pad))
            b.pad = pad;
        else
            engine::log_warning(engine::str("controls: ", pk, " = ", p,
                                            " is no pad button to bind; the default stays"));
    }
    // Then the set: two actions on one key (or one button) cannot both be
    // played, so that device's bindings all go back to the defaults.
    auto clash = [&](auto field) {
        for (int i = 0; i < kActionCount; ++i)
            for (int j = i + 1; j < kActionCount; ++j)
                if (field(out.bindings_[i]) == field(out.bindings_[j])) {
                    engine::log_warning(engine::str("controls: the stored ", name(Action(i)),
                                                    " and ", name(Action(j)),
                                                    " share one; using the default ones"));
                    return true;
                }
        return false;
    };
    // The whole column is reset, because restoring one action alone could clash with another
    // stored key. The defaults hold no duplicates, so the result has none either. Pad buttons are
    // left as loaded.
    if (clash([](const Binding& b) { return b.key; }))
        for (int i = 0; i < kActionCount; ++i) out.bindings_[i].key = defaults.bindings_[i].key;
    if (clash([](const Binding& b) { return b.pad; }))
        for (int i = 0; i < kActionCount; ++i) out.bindings_[i].pad = defaults.bindings_[i].pad;
    return out;
}

// Defaults are written too, so once a player has saved, later changes to the default table no
// longer reach them.
void InputBindings::save(engine::PrefStore& store) const {
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        store.set_int(key_pref(a), static_cast<int>(key(a)));
        store.set_int(pad_pref(a), static_cast<int>(pad(a)));
    }
}

// Returns the live settings by reference, so changes made through it take effect at once. Any
// number other than 1 gives the first player's set.
InputBindings& InputBindings::current(int player) {
    return player == 1 ? game_settings().bindings2 : game_settings().bindings;
}

// Compares keys and buttons only; whose set it is does not count.
bool InputBindings::operator==(const InputBindings& o) const {
    return bindings_ == o.bindings_;
}

}  // namespace treadfire
