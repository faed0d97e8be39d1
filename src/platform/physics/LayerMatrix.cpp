#include "platform/physics/LayerMatrix.hpp"

#include <array>

#include "platform/core/Layers.hpp"

namespace engine {

namespace {

constexpr std::uint32_t bit(int layer) {
    return 1u << layer;
}

// The game's own layers (8..15). Every other layer (Default, the built-in
// ones and the unnamed ones) is "plain": it meets every layer, so content
// that never sets a layer collides as usual.
constexpr std::uint32_t kGameLayers = 0xff00u;
constexpr std::uint32_t kPlain = ~kGameLayers;

constexpr std::uint32_t kPlayer = bit(Layers::Player);
constexpr std::uint32_t kEnemy = bit(Layers::Enemy);
constexpr std::uint32_t kPlayerBullet = bit(Layers::PlayerBullet);
constexpr std::uint32_t kEnemyBullet = bit(Layers::EnemyBullet);
constexpr std::uint32_t kBonus = bit(Layers::Bonus);
constexpr std::uint32_t kGround = bit(Layers::Ground);
constexpr std::uint32_t kScenery = bit(Layers::Scenery);
constexpr std::uint32_t kDebris = bit(Layers::Debris);

// Row = the game layers a layer meets (plain layers are added to every row).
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
constexpr std::array<std::uint32_t, 8> kRows = {
    /* Player       */ kPlayer | kEnemy | kEnemyBullet | kBonus | kGround | kScenery,
    /* Enemy        */ kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kGround | kScenery,
    /* PlayerBullet */ kEnemy | kGround | kScenery,
    /* EnemyBullet  */ kPlayer | kEnemy | kGround | kScenery,
    /* Bonus        */ kPlayer,
    /* Ground       */ kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kScenery | kDebris,
    /* Scenery      */ kPlayer | kEnemy | kPlayerBullet | kEnemyBullet | kGround | kScenery |
        kDebris,
    /* Debris       */ kGround | kScenery,
};

}  // namespace

std::uint32_t LayerMatrix::mask(int layer) {
    if (layer < 0 || layer >= Layers::count) return 0;
    if (!(kGameLayers & bit(layer))) return 0xffffffffu;
    return kRows[static_cast<std::size_t>(layer - Layers::Player)] | kPlain;
}

bool LayerMatrix::collides(int a, int b) {
    if (b < 0 || b >= Layers::count) return false;
    return (mask(a) & bit(b)) != 0;
}

}  // namespace engine
