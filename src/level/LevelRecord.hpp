// SPDX-License-Identifier: MIT
#pragma once
// What a player keeps of each level: the stars earned and the best winning
// time, saved under keys::level_stars and keys::level_best_time of the
// level's scene name, one pair per difficulty. keep_win is the only writer (put_back undoes it); a
// world that only shows the game (the menu's arena) never reaches them
// (LevelTally::keeps_records).
//
// Stars come in tiers: 1 for a win, 2 for a win without losing the tank,
// 3 for that within the level's par time. Stored stars only rise and the
// best time only falls. A stored value out of range (edited or damaged
// file) is logged and read as no record, so the next win replaces it.
#include <string>
#include <string_view>

#include "level/Difficulty.hpp"

namespace engine {
class PrefStore;
}

namespace treadfire {

// One play of a level, from the start button to its end.
struct LevelRun {
    double seconds = 0.0;  // playing time, pauses excluded
    int kills = 0;         // enemy tanks destroyed
    int shots = 0;         // the player's shells fired
    int hits = 0;          // of those, shells that struck an enemy
    int lives_lost = 0;    // the player's tank destroyed (then a respawn)

    // Hits of shots in whole percent, rounded; 0 without a shot.
    int accuracy_percent() const;
};

struct LevelRecord {
    int stars = 0;              // 0: never won, else 1..max_stars
    float best_seconds = 0.0f;  // 0: no win yet

    static constexpr int max_stars = 3;
    // A best time beyond this (100 hours) can only come from an edited file.
    static constexpr float longest_seconds = 360000.0f;

    // Stars a won run earns against a par time in seconds.
    static int stars_for(const LevelRun& run, int par_seconds);
    // The map's par, or for a map without one (0) a time from its quota:
    // 20 s to find the first enemy and 4 s a kill, about twice what the
    // computer player needs.
    static int par_for(int map_par, int quota);

    static LevelRecord read(const engine::PrefStore& store, std::string_view scene,
                            Difficulty d = Difficulty::Normal);
    // Keeps the better of the stored record and this won run, then saves.
    // True when the run's time is a new best.
    static bool keep_win(engine::PrefStore& store, std::string_view scene, const LevelRun& run,
                         int stars, Difficulty d = Difficulty::Normal);
    // Stores `record` as it is (one read before a win that did not stand), then saves.
    static void put_back(engine::PrefStore& store, std::string_view scene,
                         const LevelRecord& record, Difficulty d = Difficulty::Normal);
    // The stars of the levels of a location (numbered as in Locations).
    static int location_stars(const engine::PrefStore& store, int location,
                              Difficulty d = Difficulty::Normal);

    // The level whose win opens `scene` (the one before it in its location),
    // or "" for the first level of a location and other names.
    static std::string opened_by(std::string_view scene);
    // The last level of the location before: going on from it opens
    // location 1 or 2; "" for the forest.
    static std::string location_opened_by(int location);
};

}  // namespace treadfire
