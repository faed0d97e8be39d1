// SPDX-License-Identifier: MIT
// The way-point rays of one search stand for the next while nothing they
// could meet has changed; anything that has is seen at once.
#include <gtest/gtest.h>

#include "EnemyArena.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

TEST(EnemyWayRays, AWallThatAppearsBetweenTwoSearchesIsSeen) {
    EnemyArena a;
    auto& e = a.enemy({0, 0.5f, 0});
    a.frames(1);
    a.physics.sync_transforms();
    const glm::vec3 o = e.body->transform().position();
    const glm::vec3 L(-1, 0, 0);
    EXPECT_GT(glm::length(e.getDistantPoint(o, L) - o), 1.0f);
    // A wall joins in the same frame, before any step: the next search hits it.
    auto& wall = a.wall({-1.3f, 0.5f, 0}, {1, 2, 1});  // face 0.8 to the left
    EXPECT_EQ(e.getDistantPoint(o, L), glm::vec3(0.0f));
    // And once it is gone again, the way is free.
    a.world.destroy(&wall);
    a.frames(1);
    EXPECT_GT(glm::length(e.getDistantPoint(o, L) - o), 1.0f);
}
