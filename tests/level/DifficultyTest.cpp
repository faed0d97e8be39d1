// SPDX-License-Identifier: MIT
// The difficulties: normal leaves every number of a level as written, easy
// and hard only scale them; the words of the command line and the store.
#include "level/Difficulty.hpp"

#include <gtest/gtest.h>

using namespace treadfire;

TEST(Difficulty, NormalScalesNothingAndEasyAndHardLieEitherSide) {
    const DifficultyScale& easy = DifficultyScale::of(Difficulty::Easy);
    const DifficultyScale& normal = DifficultyScale::of(Difficulty::Normal);
    const DifficultyScale& hard = DifficultyScale::of(Difficulty::Hard);
    // Exactly one: a normal game must play as it always has, to the bit.
    EXPECT_EQ(normal.damage_taken, 1.0f);
    EXPECT_EQ(normal.fire_interval, 1.0f);
    EXPECT_EQ(normal.live_limit, 1.0f);
    EXPECT_LT(easy.damage_taken, 1.0f);
    EXPECT_GT(hard.damage_taken, 1.0f);
    EXPECT_GT(easy.fire_interval, 1.0f);
    EXPECT_LT(hard.fire_interval, 1.0f);
    EXPECT_LE(easy.live_limit, 1.0f);
    EXPECT_GT(hard.live_limit, 1.0f);
}

TEST(Difficulty, TheLiveLimitScalesTheTanksLetInAndAlwaysLetsOneIn) {
    // The spawner lets ENEMY_ALL_TANKS + 1 tanks live; the maps use 0 to 3.
    struct Case {
        Difficulty d;
        int limit, scaled;
    };
    const Case cases[] = {
        {Difficulty::Normal, 0, 0}, {Difficulty::Normal, 3, 3}, {Difficulty::Normal, 99, 99},
        {Difficulty::Easy, 0, 0},   {Difficulty::Easy, 1, 1},   {Difficulty::Easy, 3, 2},
        {Difficulty::Hard, 0, 1},   {Difficulty::Hard, 1, 2},   {Difficulty::Hard, 3, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DifficultyScale::of(c.d).scaled_limit(c.limit), c.scaled)
            << difficulty_word(c.d) << " " << c.limit;
}

TEST(Difficulty, WordsAndStoredNumbers) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        EXPECT_EQ(parse_difficulty(difficulty_word(d)), d);
        EXPECT_EQ(difficulty_from(static_cast<int>(d)), d);
    }
    for (const char* bad : {"", "Hard", "medium", "1"}) EXPECT_FALSE(parse_difficulty(bad)) << bad;
    EXPECT_EQ(difficulty_from(3), Difficulty::Normal);
    EXPECT_EQ(difficulty_from(-1), Difficulty::Normal);
}
