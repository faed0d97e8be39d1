// SPDX-License-Identifier: MIT
// The mortar shell's launch velocity.
#include <gtest/gtest.h>

#include <cmath>

#include "weapons/MortarBomb.hpp"

using treadfire::MortarBomb;

TEST(MortarBombTest, LaunchSpeedLandsOnTargetsAtMuzzleHeight) {
    glm::vec3 v = MortarBomb::getVelocity({1, 0.8f, 2}, {21, 0.8f, 2}, 45.0f, 9.81f);
    EXPECT_NEAR(glm::length(v), 14.0f, 0.01f);
    EXPECT_NEAR(v.y, v.x, 1e-4f);  // 45 degrees up toward the target
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    // Flight time 2 vy / g covers the 20 units exactly.
    float t = 2.0f * v.y / 9.81f;
    EXPECT_NEAR(v.x * t, 20.0f, 1e-3f);
}

TEST(MortarBombTest, NegativeRootFliesAtSpeedOne) {
    // 30 units below over 20: r + h / tan(a) turns negative.
    glm::vec3 v = MortarBomb::getVelocity({0, 30, 0}, {20, 0, 0}, 45.0f, 9.81f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    EXPECT_FALSE(std::isnan(v.x));
}
