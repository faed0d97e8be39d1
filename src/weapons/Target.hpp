// SPDX-License-Identifier: MIT
#pragma once
// The side a projectile hurts. Enemy guns fire at the player, the player's
// gun at the enemies.
namespace treadfire {

enum class Target : int {
    Player = 0,  // hurts the player (enemy guns)
    Enemy = 1,   // hurts the enemies (the player's gun)
};

}  // namespace treadfire
