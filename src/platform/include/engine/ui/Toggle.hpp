// SPDX-License-Identifier: MIT
#pragma once
// An on/off switch: a click flips it. Its checkmark graphic is shown while
// it is on.
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace engine {

class Toggle : public Selectable {
public:
    Signal<bool> on_value_changed;
    Ref<Graphic> graphic;  // the checkmark; enabled while on

    bool is_on() const { return is_on_; }
    // Fires on_value_changed when the state changes (and notify is set).
    void set_is_on(bool on, bool notify = true);
    void set_is_on_without_notify(bool on) { set_is_on(on, false); }

    void on_pointer_click(const PointerEvent&) override { submit(); }
    // Flips it when interactable.
    void submit() override;

private:
    bool is_on_ = true;
};

}  // namespace engine
