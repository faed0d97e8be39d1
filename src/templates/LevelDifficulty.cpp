// SPDX-License-Identifier: MIT
#include "templates/LevelDifficulty.hpp"

#include <cmath>
#include <set>

#include "enemies/SpawnEnemy.hpp"
#include "templates/EnemyTankTemplates.hpp"

namespace treadfire::content {

namespace {

// Damage a tank deals before it dies grows with its lives times its damage
// per second; the square root keeps the heavy tanks from swamping the mean.
double tank_threat(const EnemyTankStats& s) {
    const double interval = 0.5 * (s.minFireRate + s.maxFireRate);
    return std::sqrt(s.lifes * s.power * s.maxShootsInRow / interval);
}

bool passable(char c) {
    return c == '.' || c == 'P' || c == 'S' || c == 'a' || c == 'b' || c == 'c';
}

}  // namespace

double LevelDifficulty::profile_threat(int profile, int* guns) {
    const SpawnEnemy::Profile& p = SpawnEnemy::profile(profile);
    const auto& table = enemy_tank_table();
    double sum = 0.0;
    int drawn = 0;
    std::set<BulletType> kinds;
    // Every draw is equally likely; the draws that spawn nothing only slow
    // the spawner down and are left out of the mean.
    for (int type = p.type_lo; type < p.type_hi; ++type)
        for (int dif = p.dif_lo; dif < p.dif_hi; ++dif) {
            const int i = SpawnEnemy::template_index(dif, type);
            if (i < 0) continue;
            const EnemyTankStats& s = table[static_cast<std::size_t>(i)];
            sum += tank_threat(s);
            kinds.insert(s.gun);
            ++drawn;
        }
    if (guns) *guns = static_cast<int>(kinds.size());
    if (drawn == 0) return 0.0;
    // Mixed guns are harder to read and dodge than one kind.
    return sum / drawn * (1.0 + 0.1 * (static_cast<double>(kinds.size()) - 1.0));
}

LevelDifficulty LevelDifficulty::of(const LevelMap& map) {
    LevelDifficulty d;
    d.threat = profile_threat(map.TYPE_TANKS, &d.guns);
    d.pressure = std::sqrt(static_cast<double>(map.ALLLEVEL)) * (1.0 + 0.5 * map.ENEMY_ALL_TANKS);
    int inside = 0, open = 0;
    for (int row = 1; row + 1 < map.height(); ++row)
        for (int col = 1; col + 1 < map.width(); ++col) {
            ++inside;
            if (passable(map.at(col, row))) ++open;
        }
    d.openness = inside > 0 ? static_cast<double>(open) / inside : 0.0;
    d.figure = d.threat * d.pressure * (0.8 + 0.4 * d.openness);
    return d;
}

}  // namespace treadfire::content
