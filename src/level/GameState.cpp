// SPDX-License-Identifier: MIT
#include "level/GameState.hpp"

namespace treadfire {

// Turns a level state into fixed text for display, and falls back to "?" for a value outside the
// four enumerators.
const char* game_state_name(GameState s) {
    switch (s) {
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::GameOver:
            return "GameOver";
        case GameState::None:
            return "None";
    }
    return "?";
}

}  // namespace treadfire
