// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.hpp"

namespace engine {

// Keeps an on/off state and shows it by enabling a graphic, which is updated even when the state
// stays the same.
void Toggle::set_is_on(bool on, bool notify) {
    bool changed = on != is_on_;
    is_on_ = on;
    if (Graphic* g = graphic.get()) g->set_enabled(on);
    if (changed && notify) on_value_changed.invoke(on);
}

void Toggle::submit() {
    if (is_interactable()) set_is_on(!is_on_);
}

}  // namespace engine
