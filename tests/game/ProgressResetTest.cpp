// The first start fills the store with the reset values once; later starts
// leave the player's settings alone.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"
#include "menus/ProgressReset.hpp"

TEST(ProgressReset, FirstStartWritesResetValuesOnce) {
    engine::PrefStore s{std::filesystem::path{}};
    // Answers the consent screen stored just before are kept.
    s.set_int(keys::New_Game1, 1);
    s.set_int(keys::PPmenuStartNewGame, 0);
    EXPECT_TRUE(treadfire::ProgressReset::first_start(s));
    struct Case {
        std::string key;
        int value;
    };
    for (const Case& c : {Case{keys::sound_enabled, 1},
                          {keys::music_enabled, 1},
                          {keys::SHADOW_ENABLED, 1},
                          {keys::SUN_LIGHT_ROTATE, 0},
                          {keys::control_type, 1},
                          {keys::AutoFireGet, 1},
                          {"LEVEL_1", 0},
                          {"LEVEL_2", 1},
                          {"LEVEL_21", 1},
                          {"LEVEL_WINTER_1", 0},
                          {"LEVEL_DESERTS_7", 1},
                          {keys::LOCATION_WINTER, 1},
                          {keys::ScreenResolution, 10},
                          {keys::NewGame, 1},
                          {keys::New_Game1, 1},
                          {keys::PPmenuStartNewGame, 0}})
        EXPECT_EQ(s.get_int(c.key, -99), c.value) << c.key;
    EXPECT_FLOAT_EQ(s.get_float(keys::AudioGlobalVolume, 0), 0.7f);
    // A player who turned the sound off keeps it off on the next start.
    s.set_int(keys::sound_enabled, 0);
    EXPECT_FALSE(treadfire::ProgressReset::first_start(s));
    EXPECT_EQ(s.get_int(keys::sound_enabled, -1), 0);
}
