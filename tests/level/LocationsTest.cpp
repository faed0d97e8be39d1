// SPDX-License-Identifier: MIT
// The game's shape in one table: level scene names and unlock keys built
// from it, and names that are not a level's refused.
#include <gtest/gtest.h>

#include "level/Locations.hpp"

using treadfire::Locations;

// Builds scene names and unlock keys from a location and level number, then reads them back.
// Locations run 0..2 and levels 1..21; a pair outside that gives empty strings, which the reading
// side must refuse in turn. Lists of near misses then test the refusals alone.
TEST(Locations, NamesScenesAndUnlockKeysOfEveryLevel) {
    struct Case {
        int location, level;
        const char* scene;  // "" for no level
        const char* key;
    };
    for (const Case& c :
         {Case{0, 1, "forest_01", "LEVEL_1"}, Case{0, 21, "forest_21", "LEVEL_21"},
          Case{1, 7, "winter_07", "LEVEL_WINTER_7"}, Case{2, 21, "desert_21", "LEVEL_DESERTS_21"},
          Case{2, 22, "", ""}, Case{0, 0, "", ""}, Case{3, 1, "", ""}, Case{-1, 1, "", ""}}) {
        SCOPED_TRACE(::testing::Message() << c.location << " " << c.level);
        EXPECT_EQ(Locations::scene(c.location, c.level), c.scene);
        EXPECT_EQ(Locations::unlock_key(c.location, c.level), c.key);
        EXPECT_EQ(Locations::is_unlock_key(c.key), *c.key != '\0');
        // Both start at -1, which no real level has, so a parse that succeeds without filling them
        // in fails below.
        int location = -1, level = -1;
        EXPECT_EQ(Locations::parse_scene(c.scene, location, level), *c.scene != '\0');
        if (*c.scene) {
            EXPECT_EQ(location, c.location);
            EXPECT_EQ(level, c.level);
            EXPECT_EQ(Locations::by_name(Locations::name(c.location)), c.location);
        }
    }
    int location = 0, level = 0;
    // Level numbers take exactly two digits from 01 up: "forest_1" is too short, "winter_010" too
    // long, "forest_00" below the range.
    for (const char* other : {"menu", "forest_1", "forest_00", "forest_x1", "winter_010", "desert"})
        EXPECT_FALSE(Locations::parse_scene(other, location, level)) << other;
    for (const char* other : {"LEVEL_0", "LEVEL_22", "LEVEL_WINTER", "level_1"})
        EXPECT_FALSE(Locations::is_unlock_key(other)) << other;
    EXPECT_EQ(Locations::by_name("menu"), -1);
    EXPECT_EQ(Locations::name(3), "");
    // 3 locations of 21 levels each.
    EXPECT_EQ(Locations::level_count, 63);
}
