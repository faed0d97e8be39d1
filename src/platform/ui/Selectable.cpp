// SPDX-License-Identifier: MIT
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace engine {

bool Selectable::is_interactable() const {
    return interactable && is_active_and_enabled() &&
           PanelGroup::effective(game_object()).interactable;
}

// The first state that applies wins: disabled, then pressed, then hovered.
glm::vec4 Selectable::tint() const {
    if (!is_interactable()) return disabled_color;
    if (pressed()) return pressed_color;
    return hovered_ ? hovered_color : normal_color;
}

void Selectable::on_pointer_down(const PointerEvent&) {
    // A count, not a flag, since several fingers can hold the element at once.
    ++presses_;
}

void Selectable::on_pointer_up(const PointerEvent&) {
    // An up without its down must not take the count below zero.
    if (presses_ > 0) --presses_;
}

}  // namespace engine
