// SPDX-License-Identifier: MIT
#include "level/Difficulty.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace treadfire {

namespace {
// Easy halves what the player's tank loses, slows the enemies' guns and
// lets fewer of them in at once on the crowded levels; hard the opposite.
constexpr std::array<DifficultyScale, kDifficultyCount> kScales{{
    {0.5f, 1.5f, 0.75f},  // easy
    {1.0f, 1.0f, 1.0f},   // normal: the levels as written
    {1.35f, 0.8f, 1.5f},  // hard
}};
constexpr std::array<std::string_view, kDifficultyCount> kWords{"easy", "normal", "hard"};
}  // namespace

const DifficultyScale& DifficultyScale::of(Difficulty d) {
    return kScales.at(static_cast<std::size_t>(d));
}

int DifficultyScale::scaled_limit(int limit) const {
    if (live_limit == 1.0f) return limit;
    // The spawner lets limit + 1 tanks live; that count is what scales, and
    // one tank at a time is always let in.
    const long alive = std::lround(static_cast<float>(limit + 1) * live_limit);
    return static_cast<int>(std::max(1L, alive)) - 1;
}

std::string_view difficulty_word(Difficulty d) {
    return kWords.at(static_cast<std::size_t>(d));
}

std::optional<Difficulty> parse_difficulty(std::string_view word) {
    for (int i = 0; i < kDifficultyCount; ++i)
        if (word == kWords[static_cast<std::size_t>(i)]) return static_cast<Difficulty>(i);
    return std::nullopt;
}

Difficulty difficulty_from(int stored) {
    return stored >= 0 && stored < kDifficultyCount ? static_cast<Difficulty>(stored)
                                                    : Difficulty::Normal;
}

}  // namespace treadfire
