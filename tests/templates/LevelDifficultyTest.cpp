// SPDX-License-Identifier: MIT
// The difficulty figure of the shipped levels: it rises through each
// location, each location is harder than the one before, guns come in one
// at a time and the later levels of every location use all four.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "enemies/SpawnEnemy.hpp"
#include "level/Locations.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/LevelDifficulty.hpp"
#include "templates/LevelMap.hpp"

using treadfire::LevelMap;
using treadfire::Locations;
using treadfire::content::LevelDifficulty;

namespace {

// A new location may open a little below the last level of the one before.
constexpr double kLargestDipAtANewLocation = 0.8;

// A map that cannot be loaded is recorded as a failure, and the caller goes on with a default
// LevelMap. ASSERT_TRUE is no choice here, since gtest allows it only in functions that return
// void.
LevelMap load(int location, int n) {
    const std::string name = Locations::scene(location, n);
    std::string err;
    auto m = LevelMap::load(LevelMap::path_for(name), err);
    EXPECT_TRUE(m) << err;
    return m ? *m : LevelMap{};
}

// Collects the guns a spawn profile can bring by trying each pair of type and difficulty in its
// two ranges, whose upper ends are not included. Being a set, it counts a gun shared by several
// tanks once.
std::set<treadfire::BulletType> guns_of(int profile) {
    const auto& p = treadfire::SpawnEnemy::profile(profile);
    std::set<treadfire::BulletType> out;
    for (int t = p.type_lo; t < p.type_hi; ++t)
        for (int d = p.dif_lo; d < p.dif_hi; ++d) {
            const int i = treadfire::SpawnEnemy::template_index(d, t);
            // A negative index stands for a pair without a tank and must be skipped before the
            // table is read.
            if (i >= 0) out.insert(treadfire::content::enemy_tank_table()[std::size_t(i)].gun);
        }
    return out;
}

}  // namespace

// Changes one property of a small map at a time and compares the figure with that of the unchanged
// map, so the directions are tested and not the formula's exact values.
TEST(LevelDifficultyTest, FigureFollowsThreatQuotaLiveLimitAndOpenness) {
    LevelMap base;
    base.TYPE_TANKS = 0;
    base.ALLLEVEL = 4;
    base.ENEMY_ALL_TANKS = 0;
    base.rows = {"######", "#.P..#", "#.RR.#", "######"};
    const double f = LevelDifficulty::of(base).figure;
    EXPECT_GT(f, 0.0);
    // Inside the border are 8 cells, of which the two 'R' are not open: 6 / 8 = 0.75. The player's
    // start counts as open.
    EXPECT_DOUBLE_EQ(LevelDifficulty::of(base).openness, 0.75);
    // Each edit works on a fresh copy of `base`, so the changes do not add up.
    auto changed = [&](auto edit) {
        LevelMap m = base;
        edit(m);
        return LevelDifficulty::of(m).figure;
    };
    EXPECT_GT(changed([](LevelMap& m) { m.TYPE_TANKS = 13; }), f);
    EXPECT_GT(changed([](LevelMap& m) { m.ALLLEVEL = 9; }), f);
    EXPECT_GT(changed([](LevelMap& m) { m.ENEMY_ALL_TANKS = 2; }), f);
    // Three more 'R' leave 3 of the 8 inner cells open, and the figure has to fall: a more open
    // map counts as harder.
    EXPECT_LT(changed([](LevelMap& m) { m.rows[1] = "#RPRR#"; }), f);
    // Heavier pools are more threatening; a mixed pool counts its kinds.
    int guns = 0;
    EXPECT_LT(LevelDifficulty::profile_threat(0), LevelDifficulty::profile_threat(13, &guns));
    EXPECT_EQ(guns, 4);
    LevelDifficulty::profile_threat(0, &guns);
    EXPECT_EQ(guns, 1);
}

TEST(LevelDifficultyTest, ShippedLevelsGetHarderWithASmallDipAtEachNewLocation) {
    // The extra column lets level numbers, which start at 1, serve as indexes. All figures are
    // worked out first because the checks also look back to the previous location.
    double figures[Locations::count][Locations::levels_each + 1] = {};
    for (int li = 0; li < Locations::count; ++li)
        for (int n = 1; n <= Locations::levels_each; ++n)
            figures[li][n] = LevelDifficulty::of(load(li, n)).figure;
    for (int li = 0; li < Locations::count; ++li) {
        for (int n = 2; n <= Locations::levels_each; ++n)
            EXPECT_GT(figures[li][n], figures[li][n - 1])
                << Locations::name(li) << "_" << n << " is no harder than the level before";
        if (li == 0) continue;
        // If the location before ends at 10, this one may open at 8 but no lower.
        EXPECT_GE(figures[li][1],
                  kLargestDipAtANewLocation * figures[li - 1][Locations::levels_each])
            << Locations::name(li) << " opens far below the end of " << Locations::name(li - 1);
        // Levels with the same number are compared too, so a location must stay above the previous
        // one all the way and not just at its end.
        for (int n = 1; n <= Locations::levels_each; ++n)
            EXPECT_GT(figures[li][n], figures[li - 1][n])
                << Locations::name(li) << "_" << n << " is no harder than "
                << Locations::name(li - 1) << "_" << n;
    }
}

TEST(LevelDifficultyTest, GunsComeInOneAtATimeAndLaterLevelsUseAllFour) {
    // Kept across all locations, so a gun first met in one location is no longer new in the next.
    std::set<treadfire::BulletType> seen;
    for (int li = 0; li < Locations::count; ++li)
        for (int n = 1; n <= Locations::levels_each; ++n) {
            const auto guns = guns_of(load(li, n).TYPE_TANKS);
            int fresh = 0;
            for (auto g : guns) fresh += seen.insert(g).second ? 1 : 0;
            // The very first level is exempt, as every gun it has is new.
            if (li > 0 || n > 1) {
                EXPECT_LE(fresh, 1) << Locations::name(li) << "_" << n << " brings in " << fresh
                                    << " new guns at once";
            }
            if (n >= 17) {
                EXPECT_EQ(guns.size(), 4u) << Locations::name(li) << "_" << n;
            }
        }
    EXPECT_EQ(seen.size(), 4u);
}
