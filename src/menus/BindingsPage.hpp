// SPDX-License-Identifier: MIT
#pragma once
// The controls page of the options: one row per desktop action with its key
// and its pad button. Pressing a row's key (or pad) button waits for the
// next key (or pad button) and binds it; Escape cancels, and while it waits
// no key or pad button moves or presses the focus. Escape and the pad's B
// leave the page for the options. A key or button that another action has,
// or one of the fixed ones, is refused with a message naming why, and
// nothing changes. Every change and the reset to the defaults is saved at
// once; the pad rumble switch lives here too ("rumble_enabled"). A switch
// at the top turns the page to the second player's set (the keyboard's
// other half, for two players on one screen) and back.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "player/InputBindings.hpp"

namespace engine {
class PanelGroup;
class Text;
class Toggle;
}  // namespace engine

namespace treadfire {

class MenuButtonEvents;

class BindingsPage : public engine::Behaviour {
public:
    using TextRef = engine::Ref<engine::Text>;
    engine::Ref<MenuButtonEvents> menu;  // panel changes and the click sound
    engine::Ref<engine::PanelGroup> optionsPanel, bindingsPanel;
    std::array<TextRef, kActionCount> actionTexts, keyTexts, padTexts;
    TextRef titleText, keyHeader, padHeader, messageText, rumbleText, resetText, backText;
    TextRef openText;    // the options panel's button
    TextRef playerText;  // the switch between the players' sets
    engine::Ref<engine::Toggle> rumbleButton;

    // Button handlers.
    void OPEN_BINDINGS();
    void BACK_BINDINGS();
    void SELECT_KEY(Action a);
    void SELECT_PAD(Action a);
    void RESET_BINDINGS();
    void RumbleToggleButtonEvent();
    void SWITCH_PLAYER();
    // Whose set the page shows and binds: 0 the first player's, 1 the second's.
    int player() const { return player_; }

    // Waiting for a key or pad button for this action (Action::Count: none).
    Action waiting_for() const { return waiting_ ? action_ : Action::Count; }
    const std::string& message() const { return message_; }

    // "SPACE", "LEFT SHIFT"; "A", "D-PAD UP", "START", in the chosen language.
    static std::string key_label(engine::Key k);
    static std::string pad_label(engine::PadButton b);

    void on_start() override;
    void on_frame() override;
    void on_disable() override;
    void inspect(engine::Inspector& in) override;

private:
    enum class Slot { Key, Pad };
    void select(Slot slot, Action a);
    void set_waiting(bool on);
    void refresh();
    void take(InputBindings::Result r, const std::string& what);
    void save();

    bool waiting_ = false;
    Slot slot_ = Slot::Key;
    Action action_ = Action::Count;
    std::uint64_t selected_frame_ = 0;
    std::string message_;
    int language_ = -1;  // of the texts shown
    int player_ = 0;
};

}  // namespace treadfire
