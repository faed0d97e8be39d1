// SPDX-License-Identifier: MIT
#pragma once
// Seats a freshly spawned player tank for one of the players, before its
// start hooks run: the tank, its touch controls and its desktop devices
// learn whose they are, and with two players the screen and the devices
// are split between them (each a half of the screen with one movement
// stick, the aiming stick off; each their own keys and pad). The second
// player's tank wears its own colour.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace treadfire {

// `player` 0 or 1 of `players` (1 or 2).
void seat_player(engine::GameObject& tank, int player, int players);

// The colour that marks the player on the HUD; the second player's tank
// is tinted with theirs (the first's keeps its own paint).
glm::vec4 player_paint(int player);

}  // namespace treadfire
