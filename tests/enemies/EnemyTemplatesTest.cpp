// SPDX-License-Identifier: MIT
// The fifteen enemy templates: wiring, guns and the rise with difficulty.
#include <gtest/gtest.h>

#include <set>

#include "EnemyArena.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "templates/EnemyTankTemplates.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

// Spawns the template of every difficulty from 1 to 5 and type from 1 to 3, and holds the copy's
// components and values against its row in the tank table. Lives are summed per difficulty and
// guns gathered over the whole run, for the checks that span several tanks.
TEST(EnemyTemplates, EveryTankIsWiredAndTheyGetTougherWithDifficulty) {
    EnemyArena a;
    std::set<BulletType> guns;
    int last_life_sum = 0;
    for (int d = 1; d <= 5; ++d) {
        int life_sum = 0;
        for (int t = 1; t <= 3; ++t) {
            int index = SpawnEnemy::template_index(d, t);
            const auto& stats = content::enemy_tank_table()[static_cast<std::size_t>(index)];
            EXPECT_EQ(stats.difficulty, d);
            EXPECT_EQ(stats.type, t);
            auto& tank = a.world.spawn(content::enemy_tank_template(index), {0, 0.515f, 0});
            EXPECT_EQ(tank.tag(), "Enemy");
            auto* ai = tank.get_component<EnemyAI>();
            ASSERT_TRUE(ai) << index;
            // Stops the test here on a missing link, since the lines below go through body and
            // cannon.
            ASSERT_TRUE(ai->body && ai->cannon && ai->Body_A && ai->Cannon_A) << index;
            EXPECT_TRUE(ai->body->compare_tag("Enemy"));
            EXPECT_TRUE(ai->body->get_component<engine::Collider>());
            EXPECT_TRUE(ai->explosionPrefab && ai->DecalsPrefab && ai->TankDistrucT) << index;
            EXPECT_TRUE(tank.get_component<engine::RigidBody>());
            EXPECT_TRUE(tank.get_component<engine::AudioSource>());
            EXPECT_EQ(ai->cannon->bulletType, stats.gun);
            EXPECT_EQ(ai->cannon->target, Target::Player);
            EXPECT_EQ(ai->lifes, stats.lifes);
            guns.insert(stats.gun);
            life_sum += stats.lifes;
        }
        // Compares sums of three types, so a single type may stay level as long as its difficulty
        // as a whole gains lives.
        EXPECT_GT(life_sum, last_life_sum) << "difficulty " << d;
        last_life_sum = life_sum;
    }
    // The set drops repeats: fifteen tanks share exactly four bullet types.
    EXPECT_EQ(guns.size(), 4u);
}
