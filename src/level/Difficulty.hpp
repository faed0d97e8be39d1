// SPDX-License-Identifier: MIT
#pragma once
// The player's choice of how hard the battles are. Each level keeps its own
// tuning; a difficulty only scales three of its numbers, all in the one
// table of Difficulty.cpp, and NORMAL scales none of them, so a normal game
// plays exactly as the levels are written.
#include <optional>
#include <string>
#include <string_view>

namespace treadfire {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

struct DifficultyScale {
    float damage_taken = 1.0f;   // times the damage a hit does to the player's tank
    float fire_interval = 1.0f;  // times an enemy's pause between two shots
    float live_limit = 1.0f;     // times the enemy tanks the spawner lets live at once

    static const DifficultyScale& of(Difficulty d);
    // The spawner's ENEMY_ALL_TANKS under this scale.
    int scaled_limit(int limit) const;
};

inline constexpr int kDifficultyCount = 3;

// "easy", "normal", "hard": the command line's and the record keys' words.
std::string_view difficulty_word(Difficulty d);
std::optional<Difficulty> parse_difficulty(std::string_view word);
// The stored number 0..2; anything else reads as NORMAL.
Difficulty difficulty_from(int stored);

}  // namespace treadfire
