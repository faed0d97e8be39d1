// SPDX-License-Identifier: MIT
#include "engine/ui/Button.hpp"

namespace engine {

void Button::click() {
    if (is_interactable()) on_click.invoke();
}

}  // namespace engine
