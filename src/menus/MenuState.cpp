// SPDX-License-Identifier: MIT
#include "MenuState.hpp"

#include <string>

#include "engine/core/World.hpp"

namespace treadfire {

// Copies a world's menu state into an inspector field by field, and hands out that state by world.
// LEVELS counts from 0 but is written from 1, so LEVELS[0] appears as "MenuButtonEvents.LEVELS1".
// The scratch and backdrop fields are not written.
void MenuState::inspect(engine::Inspector& out) const {
    // Under the menu's names, as the dumps read.
    out.field("MenuButtonEvents.Player_select", Player_select);
    for (std::size_t i = 0; i < LEVELS.size(); ++i)
        out.field("MenuButtonEvents.LEVELS" + std::to_string(i + 1), LEVELS[i]);
    out.field("MenuButtonEvents.ScreenWidth", ScreenWidth);
    out.field("MenuButtonEvents.ScreenHeight", ScreenHeight);
    out.field("MenuButtonEvents.showgdpr", showgdpr);
    out.field("MenuButtonEvents.ResGetStart", ResGetStart);
}

MenuState& menu_state(engine::World& world) {
    return world.state<MenuState>();
}

}  // namespace treadfire
