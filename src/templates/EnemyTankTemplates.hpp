// SPDX-License-Identifier: MIT
#pragma once
// The fifteen enemy tanks, built from one table (EnemyTankTemplates.cpp),
// and the set-up of the level's enemy spawner.
//
// Tank index = (difficulty - 1) * 3 + (type - 1), difficulty 1..5, type
// 1..3, the order SpawnEnemy::PrefabTank expects. Each copy holds: on the
// root an EnemyAI, a rigid body moved by velocity, the explosion AudioSource,
// tag "Enemy", layer "Enemy"; the hull "body" (box collider, tag "Enemy",
// renderer Body_A) with its "tracks"; the turret "Turret" with the Cannon
// and renderer Cannon_A, its "barrel" below it. Looks (paint, size, build)
// come from art::enemy_tank(difficulty, type), so they rise with difficulty
// together with the numbers of the table.
#include <array>
#include <vector>

#include "engine/core/Template.hpp"
#include "weapons/BulletType.hpp"

namespace engine {
class GameObject;
}

namespace treadfire {

class SpawnEnemy;

namespace content {

struct EnemyTankStats {
    int difficulty;  // 1..5
    int type;        // 1 light, 2 gunner, 3 heavy
    BulletType gun;
    int power;  // damage per projectile
    int lifes;
    float enemyMoveSpeed;  // factor per step
    float bodyRotationSpeed;
    float cannonRotationSpeed;
    float minFireRate;  // seconds
    float maxFireRate;
    int maxShootsInRow;
    float reloadTime;  // seconds
    bool chasePlayer;
};

// The table, in template index order.
const std::array<EnemyTankStats, 15>& enemy_tank_table();
// index 0..14 (clamped).
engine::Template enemy_tank_template(int index);
// All fifteen in index order (for SpawnEnemy::PrefabTank).
std::vector<engine::Template> enemy_tank_templates();

// Puts the level's SpawnEnemy on `spawner` with all fifteen tanks, the spawn
// effect and the spawn points (elements 0..2 are used).
SpawnEnemy& add_enemy_spawner(engine::GameObject& spawner, int TYPE_TANKS, int ALLLEVEL,
                              int ENEMY_ALL_TANKS,
                              const std::vector<engine::GameObject*>& spawn_points);

}  // namespace content
}  // namespace treadfire
