// SPDX-License-Identifier: MIT
// Which of two enemies the bot fights first.
#include <gtest/gtest.h>

#include "bot/TargetScore.hpp"

namespace {

using treadfire::BulletType;
using treadfire::bot::EnemySeen;
using treadfire::bot::target_score;

// The lower score is fought first, and pairs of cases bracket what an advantage is worth in
// distance: being in sight makes up for 4 (10 against 6) but not for 9 (12 against 3), homing
// missiles for 2 (7 against 5) but not for 5 (9 against 4).
TEST(TargetScore, ChoosesTheEnemyToFightFirst) {
    constexpr auto plain = BulletType::BounceBullet;
    const struct {
        const char* why;
        EnemySeen first, then;
    } cases[] = {
        {"the nearer", {5, false, 1, plain}, {9, false, 1, plain}},
        {"one in sight over one hidden a little nearer",
         {10, true, 1, plain},
         {6, false, 1, plain}},
        {"one hidden close by over one in sight far off",
         {3, false, 1, plain},
         {12, true, 1, plain}},
        {"homing missiles over a plain gun a little nearer",
         {7, false, 1, BulletType::HomingMissile},
         {5, false, 1, plain}},
        {"a mortar over a plain gun a metre nearer",
         {6, false, 1, BulletType::MortarBomb},
         {5, false, 1, plain}},
        {"a plain gun close by over homing missiles far off",
         {4, false, 1, plain},
         {9, false, 1, BulletType::HomingMissile}},
        {"one nearly dead over one at full life", {6, true, 1, plain}, {6, true, 5, plain}},
        {"a gun over none at the same place",
         {6, true, 1, BulletType::MortarBomb},
         {6, true, 1, {}}},
    };
    // The comparison is strict, so a tie fails as well: the score has to tell the two enemies of a
    // pair apart.
    for (const auto& c : cases) EXPECT_LT(target_score(c.first), target_score(c.then)) << c.why;
}

}  // namespace
