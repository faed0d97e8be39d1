// SPDX-License-Identifier: MIT
// Enemy tank brain: kill bookkeeping, way points, sight, firing pauses, freeze.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyArena.hpp"
#include "engine/core/MathUtil.hpp"
#include "level/GameLayers.hpp"
#include "level/LevelState.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {
int counters(EnemyArena& a) {
    return a.level_state().ALLLEVEL_STATIC * 100 + a.level_state().ENEMY_ALL * 10 +
           a.level_state().FinishLevel;
}
}  // namespace

TEST(EnemyKills, LastKillWithTheQuotaMetWinsAndAWreckCountsNoSecondKill) {
    EnemyArena a;
    auto& first = a.enemy({-5, 0.5f, 0}, [](EnemyAI& e) { e.lifes = 2; });
    auto& second = a.enemy({5, 0.5f, 0});
    a.level_state().ALLLEVEL_STATIC = 2;
    a.frames(1);
    ASSERT_EQ(a.level_state().ENEMY_ALL, 2);

    first.AddDamage(5);  // more than it has: destroyed once
    EXPECT_FALSE(first.isEnemyAlive());
    EXPECT_EQ(counters(a), 110);  // quota 1, alive 1, not finished
    first.AddDamage(1);           // a hit on the wreck
    EXPECT_EQ(first.lifes, -4);
    EXPECT_EQ(counters(a), 110);
    EXPECT_EQ(a.gameplay->getGameState(), GameState::Playing);

    second.AddDamage(1);
    EXPECT_EQ(counters(a), 1);
    EXPECT_EQ(a.gameplay->getGameState(), GameState::GameOver);
}

TEST(EnemyKills, QuotaStopsAtZeroAndTheLevelWaitsForTheLastEnemyAlive) {
    EnemyArena a;
    auto& e1 = a.enemy({-5, 0.5f, 0});
    auto& e2 = a.enemy({0, 0.5f, 5});
    auto& e3 = a.enemy({5, 0.5f, 0});
    a.level_state().ALLLEVEL_STATIC = 1;
    a.frames(1);
    e1.Explode();
    EXPECT_EQ(counters(a), 20);
    e2.Explode();
    EXPECT_EQ(counters(a), 10);  // never below 0, and one still alive
    EXPECT_EQ(a.gameplay->getGameState(), GameState::Playing);
    e3.Explode();
    EXPECT_EQ(counters(a), 1);
    EXPECT_EQ(a.gameplay->getGameState(), GameState::GameOver);

    // With kills still needed, the last one alive does not end the level.
    EnemyArena b;
    auto& lone = b.enemy({0, 0.5f, 0});
    b.level_state().ALLLEVEL_STATIC = 3;
    b.frames(1);
    lone.Explode();
    EXPECT_EQ(counters(b), 200);
    EXPECT_EQ(b.gameplay->getGameState(), GameState::Playing);

    // The wreck keeps no collider, stays put and goes after 8 s.
    EXPECT_FALSE(lone.body->get_component<engine::Collider>()->enabled());
    engine::Ref<engine::GameObject> wreck = lone.game_object();
    glm::vec3 at = wreck->transform().position();
    b.frames(7 * 60);
    ASSERT_TRUE(wreck);
    EXPECT_NEAR(glm::distance(wreck->transform().position(), at), 0.0f, 1e-4f);
    b.frames(61);
    EXPECT_FALSE(wreck);
}

TEST(EnemyWayPoints, WallsAtKnownDistancesRejectShortenOrLeaveTheRayFree) {
    EnemyArena a;
    // Hull 3 long: half length 1.5 while it points along world Z.
    auto& e = a.enemy({0, 0.5f, 0}, [](EnemyAI& ai) { ai.bodyRotationSpeed = 0; }, {1, 0.5f, 3});
    a.wall({0, 0.5f, 2.3f}, {4, 2, 1});  // face 1.8 ahead
    a.wall({6.5f, 0.5f, 0}, {1, 2, 4});  // face 6 to the right; nothing to the left
    a.frames(1);
    a.physics.sync_transforms();
    glm::vec3 o = e.body->transform().position();
    const glm::vec3 F(0, 0, 1), R(1, 0, 0), L(-1, 0, 0);

    // Forward: the hit at 1.8 is past the minimum (the ray starts inside the
    // hull and does not see it), so the draw lies between the minimum 1 and
    // 1.8 - 1.5 = 0.3, whichever is smaller.
    for (int i = 0; i < 50; ++i) {
        float d = glm::length(e.getDistantPoint(o, F) - o);
        EXPECT_GE(d, 0.3f - 1e-4f);
        EXPECT_LE(d, 1.0f + 1e-4f);
    }
    // Right: a wall face at 6, so [1, 6 - 1.5].
    float lo = 99, hi = 0;
    for (int i = 0; i < 300; ++i) {
        glm::vec3 p = e.getDistantPoint(o, R);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_GE(lo, 1.0f - 1e-4f);
    EXPECT_LE(hi, 4.5f + 1e-4f);
    EXPECT_LT(lo, 1.3f);
    EXPECT_GT(hi, 4.2f);
    // Left is free: the full ray less the half length.
    EXPECT_NEAR(glm::length(e.getDistantPoint(o, L) - o), 15.0f - 1.5f, 1e-4f);
    // The hull turned across: its world Z extent, and so the shortening, is 0.5.
    e.body->transform().set_rotation(engine::math::euler({0, 90, 0}));
    EXPECT_NEAR(glm::length(e.getDistantPoint(o, L) - o), 15.0f - 0.5f, 1e-4f);
}

TEST(EnemyWayPoints, ObstacleCloserThanTheMinimumRejectsAndTheRootTurnsTheDirections) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0});
    a.wall({1.3f, 0.5f, 0}, {1, 2, 1});  // face 0.8 to the right
    a.frames(1);
    a.physics.sync_transforms();
    glm::vec3 o = e.body->transform().position();
    EXPECT_EQ(e.getDistantPoint(o, {1, 0, 0}), glm::vec3(0.0f));
    EXPECT_NE(e.getDistantPoint(o, {0, 0, 1}), glm::vec3(0.0f));
    // Turned 90 degrees right, its forward is world +X, into the wall.
    e.transform().set_rotation(engine::math::euler({0, 90, 0}));
    EXPECT_EQ(e.getDistantPoint(o, {0, 0, 1}), glm::vec3(0.0f));
}

TEST(EnemyWayPoints, BoxedInTankPicksItsOwnPositionAndStandsStill) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0});
    // Inner faces 0.6 away on every side: even the diagonals hit within 0.85.
    a.wall({1.1f, 0.5f, 0}, {1, 2, 4});
    a.wall({-1.1f, 0.5f, 0}, {1, 2, 4});
    a.wall({0, 0.5f, 1.1f}, {4, 2, 1});
    a.wall({0, 0.5f, -1.1f}, {4, 2, 1});
    a.frames(1);
    a.physics.sync_transforms();
    glm::vec3 start = e.transform().position();
    EXPECT_EQ(e.findTargetWayPoint(), start);
    e.ChangeTargetWayPoint();
    EXPECT_EQ(e.body_direction(), glm::vec3(0.0f));
    a.frames(120);
    EXPECT_NEAR(glm::distance(e.transform().position(), start), 0.0f, 1e-4f);
}

TEST(EnemyWayPoints, DirectionSetIsSixteenUnitHeadings22AndAHalfDegreesApart) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0});
    a.frames(1);
    std::vector<float> headings;
    for (glm::vec3 d : e.direction_set()) {
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        EXPECT_EQ(d.y, 0.0f);
        headings.push_back(std::atan2(d.x, d.z) * 57.29578f);
    }
    EXPECT_NEAR(headings[8], -22.5f, 1e-3f);    // 22.5 left
    EXPECT_NEAR(headings[11], 67.5f, 1e-3f);    // 67.5 right
    EXPECT_NEAR(headings[14], -112.5f, 1e-3f);  // 112.5 left
    std::sort(headings.begin(), headings.end());
    for (std::size_t i = 1; i < headings.size(); ++i)
        EXPECT_NEAR(headings[i] - headings[i - 1], 22.5f, 1e-3f);
}

TEST(EnemySight, RayIgnoresEnemyProjectileAndBonusLayersAndStopsAtWalls) {
    struct Case {
        const char* what;
        bool wall;
        float player_z;
        bool visible;
    };
    for (const Case& c :
         {Case{"clear", false, 10.0f, true}, Case{"wall in between", true, 10.0f, false},
          Case{"beyond 25", false, 26.0f, false}}) {
        EnemyArena a;
        auto& e = a.enemy({0, 0.5f, 0});
        a.player({0, 0.5f, c.player_z});
        a.box("OtherEnemy", {0, 0.5f, 2}, {1, 1, 0.5f}, "Enemy", GameLayers::Enemy);
        a.box("Shell", {0, 0.5f, 3}, {1, 1, 0.5f}, "Untagged", GameLayers::EnemyBullet);
        a.box("MyShell", {0, 0.5f, 4}, {1, 1, 0.5f}, "Untagged", GameLayers::PlayerBullet);
        a.box("Pickup", {0, 0.5f, 5}, {1, 1, 0.5f}, "Untagged", GameLayers::Bonus);
        if (c.wall) a.wall({0, 0.5f, 7}, {3, 2, 0.5f});
        a.frames(1);
        a.physics.sync_transforms();
        EXPECT_EQ(e.isPlayerVisible(), c.visible) << c.what;
    }
    // No player known: zero direction, never visible.
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0});
    a.frames(1);
    EXPECT_EQ(e.getDirectionToPlayer(), glm::vec3(0.0f));
    EXPECT_FALSE(e.isPlayerVisible());
}

TEST(EnemyFire, FirstShotComesHalfToOneSecondAfterThePlayerIsSeen) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0}, [](EnemyAI& ai) { ai.enemyMoveSpeed = 0; });
    a.player({0, 0.5f, 8});
    a.frames(1);
    EXPECT_TRUE(e.can_fire());
    a.until_multiple(50);
    ASSERT_TRUE(e.saw_player_last_check());
    EXPECT_FALSE(e.can_fire());  // the sighting pause, no shot yet
    double seen = a.world.time().time;
    while (!e.can_fire() && a.world.time().time - seen < 2.0) a.frames(1);
    double wait = a.world.time().time - seen;
    EXPECT_GE(wait, 0.5 - 1e-6);
    EXPECT_LE(wait, 1.0 + 1.0 / 60.0 + 1e-6);
    a.frames(1);  // the shot, and the pause after it
    EXPECT_FALSE(e.can_fire());
}

TEST(EnemyFire, MortarTankFiresThroughWallsAtOnce) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0}, [](EnemyAI& ai) { ai.enemyMoveSpeed = 0; });
    e.cannon->bulletType = BulletType::MortarBomb;
    a.player({0, 0.5f, 8});
    a.wall({0, 0.5f, 4}, {4, 2, 0.5f});
    a.frames(2);
    EXPECT_FALSE(e.saw_player_last_check());
    EXPECT_FALSE(e.can_fire());  // fired and pausing
}

TEST(EnemyFreeze, StopTimeHoldsTanksStillAndSilentAndTheyResumeAtOnce) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0}, [](EnemyAI& ai) { ai.minFireRate = ai.maxFireRate = 0.2f; });
    a.player({3, 0.5f, 3});
    a.frames(1);
    auto* rb = e.game_object().get_component<engine::RigidBody>();
    a.frames(120);
    ASSERT_TRUE(e.saw_player_last_check());
    ASSERT_NE(rb->velocity(), glm::vec3(0.0f));

    a.gameplay->BonusStopTime = false;
    a.frames(2);
    glm::vec3 pos = e.transform().position();
    glm::quat hull = e.body->transform().rotation();
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    a.frames(90);  // pauses end meanwhile, yet nothing fires or moves
    EXPECT_TRUE(e.can_fire());
    EXPECT_NEAR(glm::distance(e.transform().position(), pos), 0.0f, 1e-4f);
    EXPECT_EQ(e.body->transform().rotation(), hull);

    a.gameplay->BonusStopTime = true;
    a.frames(1);
    EXPECT_FALSE(e.can_fire());  // fires in the first frame back
    a.frames(20);
    EXPECT_GT(glm::distance(e.transform().position(), pos), 1e-3f);
}
