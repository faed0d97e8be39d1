// SPDX-License-Identifier: MIT
#pragma once
// Small arenas for looking at the player's tank and its weapons, in the
// window or the scenario runner, on the real level manager:
//   sandbox_player        the basic tank in a walled yard with target dummies
//                         (tagged "Enemy") to shoot at
//   sandbox_player_mortar the same with an enemy mortar post that shells the
//                         tank until it is a wreck
//   sandbox_player_gun_mortar, _gun_missile, _gun_mine
//                         the yard with the player's gun swapped for that kind
#include <glm/glm.hpp>

#include "weapons/BulletType.hpp"

namespace engine {
class World;
}

namespace treadfire::sandbox {

struct PlayerSandboxOptions {
    int half_size = 7;             // the yard spans -half_size..half_size cells
    bool enemy_mortar = false;     // a mortar post shelling the tank
    float mortar_interval = 1.2f;  // seconds between its shells
    int mortar_power = 10;
    BulletType player_gun = BulletType::BounceBullet;
};

void build_player_sandbox(engine::World& world, const PlayerSandboxOptions& options);

}  // namespace treadfire::sandbox
