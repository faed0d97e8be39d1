// SPDX-License-Identifier: MIT
#include "level/GameLayers.hpp"

#include <cstdint>

#include "engine/core/Layers.hpp"

namespace treadfire {

namespace {

using engine::LayerTable;

constexpr std::uint32_t kPlayer = LayerTable::bit(GameLayers::Player);
constexpr std::uint32_t kEnemy = LayerTable::bit(GameLayers::Enemy);
constexpr std::uint32_t kPlayerBullet = LayerTable::bit(GameLayers::PlayerBullet);
constexpr std::uint32_t kEnemyBullet = LayerTable::bit(GameLayers::EnemyBullet);
constexpr std::uint32_t kBonus = LayerTable::bit(GameLayers::Bonus);
constexpr std::uint32_t kGround = LayerTable::bit(GameLayers::Ground);
constexpr std::uint32_t kScenery = LayerTable::bit(GameLayers::Scenery);
constexpr std::uint32_t kDebris = LayerTable::bit(GameLayers::Debris);

// Every layer that is not the game's meets every row.
constexpr std::uint32_t kPlain =
    ~(kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kBonus | kGround | kScenery | kDebris);

struct Row {
    int layer;
    const char* name;
    std::uint32_t meets;
};

// Why each row is as it is:
//  Player       tanks, the ground and walls block it; enemy shells hit it; its
//               pickup collector (on the tank) enters bonus volumes. Its own
//               shells start at its muzzle and must not touch it.
//  Enemy        enemy tanks block each other and the player; shells of both
//               sides hit them: an enemy shell meets other enemy tanks (it
//               glances off or explodes without damage). Bonuses are for the
//               player only; debris never pushes tanks around.
//  PlayerBullet hits enemies, walls, breakables, barrels, the ground. Air-strike
//               bombs and their blast volumes are on this layer, so blasts
//               reach enemies and scenery but never the player. Shells never
//               meet shells (a burst would collide with itself), bonuses or debris.
//  EnemyBullet  the mirror: hits the player, other enemy tanks, scenery, the
//               ground (mines lie on it, mortar shells land on it).
//  Bonus        pickups are trigger volumes that only the player's collector
//               enters; nothing else needs to see them.
//  Ground       carries everything that moves except bonuses.
//  Scenery      walls, bricks, breakables, barrels and their blast volumes:
//               blasts reach tanks and breakables, shells hit walls, debris
//               bounces off them.
//  Debris       crumbled brick and shard pieces: they land on the ground and
//               rest against walls; they never meet each other (many small
//               pieces, no visible gain), tanks or shells (a shell must not
//               explode on debris, and light pieces must not shove tanks).
// The enemy's sight ray has a mask of its own (EnemyAI::sight_mask).
constexpr Row kRows[] = {
    {GameLayers::Player, "Player", kPlayer | kEnemy | kEnemyBullet | kBonus | kGround | kScenery},
    {GameLayers::Enemy, "Enemy",
     kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kGround | kScenery},
    {GameLayers::PlayerBullet, "PlayerBullet", kEnemy | kGround | kScenery},
    {GameLayers::EnemyBullet, "EnemyBullet", kPlayer | kEnemy | kGround | kScenery},
    {GameLayers::Bonus, "Bonus", kPlayer},
    {GameLayers::Ground, "Ground",
     kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kScenery | kDebris},
    {GameLayers::Scenery, "Scenery",
     kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kGround | kScenery | kDebris},
    {GameLayers::Debris, "Debris", kGround | kScenery},
};

}  // namespace

engine::LayerTable GameLayers::table() {
    LayerTable t;
    for (const Row& r : kRows) t.add(r.layer, r.name, r.meets | kPlain);
    return t;
}

void GameLayers::install() {
    engine::Layers::install(table());
}

}  // namespace treadfire
