// SPDX-License-Identifier: MIT
// The game's layer table: symmetric, and the rules the game's behaviours rely on.
#include <gtest/gtest.h>

#include "engine/core/Layers.hpp"
#include "level/GameLayers.hpp"

using treadfire::GameLayers;

// Reads the game's layer table once and checks it in three steps: every pair of layers agrees in
// both directions, chosen pairs meet or pass as the game needs, and names and numbers match.
TEST(GameLayersTest, TableIsSymmetricAndKeepsTheGameRules) {
    // Bit b of meets(a) says whether layer a meets layer b. Because the loops prove both
    // directions equal, the rules below name each pair only once: PlayerBullet with Enemy also
    // settles Enemy with PlayerBullet.
    const engine::LayerTable t = GameLayers::table();
    for (int a = 0; a < engine::Layers::count; ++a)
        for (int b = 0; b < engine::Layers::count; ++b)
            ASSERT_EQ((t.meets(a) >> b) & 1u, (t.meets(b) >> a) & 1u) << a << "," << b;
    struct Rule {
        int a, b;
        bool meet;
    } rules[] = {
        {GameLayers::EnemyBullet, GameLayers::Enemy, true},
        {GameLayers::EnemyBullet, GameLayers::Player, true},
        {GameLayers::PlayerBullet, GameLayers::Enemy, true},
        {GameLayers::PlayerBullet, GameLayers::Player, false},
        {GameLayers::PlayerBullet, GameLayers::EnemyBullet, false},
        {GameLayers::EnemyBullet, GameLayers::EnemyBullet, false},
        {GameLayers::Bonus, GameLayers::Player, true},
        {GameLayers::Bonus, GameLayers::Enemy, false},
        {GameLayers::Bonus, GameLayers::PlayerBullet, false},
        {GameLayers::Debris, GameLayers::Ground, true},
        {GameLayers::Debris, GameLayers::Enemy, false},
        {GameLayers::Debris, GameLayers::Debris, false},
        {GameLayers::Scenery, GameLayers::Player, true},
        {engine::Layers::Default, GameLayers::Debris, true},
        {engine::Layers::IgnoreRaycast, GameLayers::Bonus, true},
    };
    // The layer names in the message tell which pair failed.
    for (const Rule& r : rules)
        EXPECT_EQ(t.collides(r.a, r.b), r.meet) << t.name(r.a) << "/" << t.name(r.b);
    EXPECT_EQ(t.by_name("EnemyBullet"), GameLayers::EnemyBullet);
    EXPECT_EQ(t.name(engine::Layers::IgnoreRaycast), "Ignore Raycast");
}
