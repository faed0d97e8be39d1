// SPDX-License-Identifier: MIT
#include "GameBehaviour.hpp"

#include "engine/core/World.hpp"

namespace treadfire {

// Returns the world's own object by reference, so writes reach its other readers.
LevelState& GameBehaviour::level_state() const {
    return world().state<LevelState>();
}

PlayerState& GameBehaviour::player_state(int player) const {
    // Qualified, since the bare name would find this method instead.
    return treadfire::player_state(world(), player);
}

MenuState& GameBehaviour::menu_state() const {
    return world().state<MenuState>();
}

}  // namespace treadfire
