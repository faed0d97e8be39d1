// SPDX-License-Identifier: MIT
#pragma once
// A pressable element: on_click fires when a press that began on it ends
// over it, if it is interactable then.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace engine {

class Button : public Selectable {
public:
    Signal<> on_click;

    // Fires on_click as a press would (nothing when not interactable).
    void click();
    void on_pointer_click(const PointerEvent&) override { click(); }
    void submit() override { click(); }
};

}  // namespace engine
