// SPDX-License-Identifier: MIT
#pragma once
// A behaviour of this game: it reads the level, player and menu state of
// the world it belongs to, so two worlds (a level and the arena behind the
// menu) never see each other's.
#include "engine/core/Behaviour.hpp"
#include "level/LevelState.hpp"
#include "menus/MenuState.hpp"
#include "player/PlayerState.hpp"

namespace treadfire {

class GameBehaviour : public engine::Behaviour {
public:
    LevelState& level_state() const;
    // The first player's, or another's (1: the second).
    PlayerState& player_state(int player = 0) const;
    MenuState& menu_state() const;
};

}  // namespace treadfire
