// SPDX-License-Identifier: MIT
#pragma once
// How hard a level is, as one figure computed from its map: the enemies its
// spawn profile sends (their lives, gun power, bursts and rate of fire, and
// how many kinds of gun), how many must be killed, how many may be alive at
// once, and how open the arena is. Only the order of the figures means
// anything: the maps are tuned so that it rises through each location.
#include "templates/LevelMap.hpp"

namespace treadfire::content {

struct LevelDifficulty {
    double threat = 0.0;    // mean threat of one spawned enemy, gun variety included
    int guns = 0;           // kinds of gun the profile's tanks carry
    double pressure = 0.0;  // from the quota and the live limit
    double openness = 0.0;  // share of the arena's inside a tank can drive over, 0..1
    double figure = 0.0;

    static LevelDifficulty of(const LevelMap& map);
    // The mean threat and the gun kinds of a spawn profile (0..14).
    static double profile_threat(int profile, int* guns = nullptr);
};

}  // namespace treadfire::content
