// SPDX-License-Identifier: MIT
#pragma once
// What belongs to one player's tank and outlives the tank itself (a
// destroyed tank's successor goes on from it): life, armour, the bonuses
// running, the model in use and the drive speed.

#include <string>

namespace engine {
class Inspector;
class World;
}  // namespace engine

namespace treadfire {

struct PlayerState {
    // Player tank life points; GameManager::kFullBar is full; may go below 0.
    float ALL_LIFE_BAR = 0.0f;
    // Player tank armor points; kFullBar is full; damage takes armor first.
    float ALL_ARMOR_BAR = 0.0f;
    // True while the speed bonus runs; a second write does not extend it.
    bool IsSpeedBonus = false;
    // True while the player's armor shield is up.
    bool IsArmorTank = false;
    // Player tank model in use: 0 = basic, 1 = upgraded (never above 1).
    int Current_status_tank = 0;
    // Speed factor the physics step uses (per step; velocity = direction *
    // factor * step). Rewritten by GameManager every 20th frame.
    float tankMoveSpeedStatic = 0.0f;

    // Each key ends in `suffix` (a second player's "_P2").
    void inspect(engine::Inspector& out, const std::string& suffix = "") const;
};

// The state of the player (0: the first) in a world (a behaviour reads its
// own: GameBehaviour); a player the level has no tank for reads as the first.
PlayerState& player_state(engine::World& world, int player = 0);

}  // namespace treadfire
