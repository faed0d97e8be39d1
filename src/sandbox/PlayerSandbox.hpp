#pragma once
// Small arenas for looking at the player's tank and its weapons, in the
// window or the scenario runner, on the real level manager:
//   sandbox_player        the basic tank in a walled yard with target dummies
//                         (tagged "Enemy") to shoot at
//   sandbox_player_mortar the same with an enemy mortar post that shells the
//                         tank until it is a wreck
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace treadfire::sandbox {

struct PlayerSandboxOptions {
    int half_size = 7;             // the yard spans -half_size..half_size cells
    bool enemy_mortar = false;     // a mortar post shelling the tank
    float mortar_interval = 1.2f;  // seconds between its shells
    int mortar_power = 8;
};

void build_player_sandbox(engine::World& world, const PlayerSandboxOptions& options);

}  // namespace treadfire::sandbox
