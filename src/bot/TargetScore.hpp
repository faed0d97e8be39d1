// SPDX-License-Identifier: MIT
#pragma once
// Which enemy the bot fights first: each gets a score, the lowest wins.
#include <optional>

#include "weapons/BulletType.hpp"

namespace treadfire::bot {

struct EnemySeen {
    float distance = 0.0f;
    bool in_sight = false;  // a clear shot from the tank
    int lives = 1;
    std::optional<BulletType> gun;  // none: it has no gun
};

// The nearest first; one in sight counts as much nearer, one nearly dead a
// little nearer; guns that reach behind cover (homing missiles, mortars) first.
float target_score(const EnemySeen& e);

}  // namespace treadfire::bot
