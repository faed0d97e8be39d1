// SPDX-License-Identifier: MIT
#pragma once
// Which key and which pad button each desktop action takes. Keys are
// physical keys (scancodes), so the defaults sit in the same place on every
// layout. Fixed beside the bindings, and therefore never bindable: Escape
// pauses and resumes (a phone's back button), the arrow keys drive, F3, F11
// and F12 belong to the frame-rate overlay, full screen and screenshots, and
// the pad's guide button to the system.
//
// The bindings in force (`current()`) are loaded from the preference store
// when the game starts and replaced by the controls page, which saves them.
// Stored as ints: "bind_key_<action>" (the key's number) and
// "bind_pad_<action>" (the pad button's number). A stored value that is no
// bindable key or button, or that clashes with another action's, is logged
// and that action takes its default.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/Input.hpp"

namespace engine {
class PrefStore;
}

namespace treadfire {

enum class Action : int {
    DriveUp,
    DriveDown,
    DriveLeft,
    DriveRight,
    Fire,
    TurretLeft,
    TurretRight,
    Pause,
    Count
};
inline constexpr int kActionCount = static_cast<int>(Action::Count);

class InputBindings {
public:
    struct Binding {
        engine::Key key = engine::Key::Unknown;
        engine::PadButton pad = engine::PadButton::Count;
    };

    // Why a rebinding was refused.
    enum class Refusal {
        None,      // taken
        Taken,     // another action has it (see `other`)
        Reserved,  // a fixed key or button
        Unknown,   // not a key or button that can be bound
    };
    struct Result {
        Refusal refusal = Refusal::None;
        Action other = Action::Count;  // the action holding it, for Taken
        bool ok() const { return refusal == Refusal::None; }
    };

    // W S A D, Space, Q E, P; D-pad, A, left and right shoulder, Start.
    InputBindings();
    // The second player's, on the keyboard's other half: the arrows, Enter,
    // Delete and Page Down, Backspace; the pad buttons as the first's (on
    // the second pad). The arrows are free to bind in this set.
    static InputBindings second_player();

    const Binding& operator[](Action a) const { return bindings_[index(a)]; }
    engine::Key key(Action a) const { return (*this)[a].key; }
    engine::PadButton pad(Action a) const { return (*this)[a].pad; }

    // The action's key or pad button is held / went down this frame.
    bool held(Action a, const engine::Input& input) const;
    bool pressed(Action a, const engine::Input& input) const;

    // Rebinds one action; a refused change leaves everything as it was.
    Result set_key(Action a, engine::Key k);
    Result set_pad(Action a, engine::PadButton b);

    static bool reserved(engine::Key k);
    static bool reserved(engine::PadButton b);
    // "drive_up", "fire", "turret_left", "pause" ... (preference keys, logs).
    static std::string_view name(Action a);

    // Reads the stored bindings; absent ones take the defaults. The second
    // player's are stored as "bind2_key_<action>" and "bind2_pad_<action>".
    static InputBindings load(const engine::PrefStore& store);
    static InputBindings load_second(const engine::PrefStore& store);
    // Writes every binding (the caller commits the store).
    void save(engine::PrefStore& store) const;

    // The bindings in force: the player's (0: the first), kept with the
    // other settings.
    static InputBindings& current(int player = 0);

    bool operator==(const InputBindings&) const;

private:
    static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    // Fixed keys are refused; the arrows only in the first player's set.
    bool refused(engine::Key k) const;
    std::string key_pref(Action a) const;
    std::string pad_pref(Action a) const;
    static InputBindings load_into(InputBindings out, const engine::PrefStore& store);
    std::array<Binding, kActionCount> bindings_;
    bool second_ = false;
};

inline bool operator==(const InputBindings::Binding& a, const InputBindings::Binding& b) {
    return a.key == b.key && a.pad == b.pad;
}

}  // namespace treadfire
