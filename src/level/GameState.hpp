// SPDX-License-Identifier: MIT
#pragma once
// The level's state, as every behaviour asks Gameplay for it.

namespace treadfire {

enum class GameState : int { Playing = 0, Paused = 1, GameOver = 2, None = 3 };

const char* game_state_name(GameState s);

}  // namespace treadfire
