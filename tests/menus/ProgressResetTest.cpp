// SPDX-License-Identifier: MIT
// The first start fills the store with the reset values once; later starts
// leave the player's settings alone, and removing the progress resets only
// what the reset table names.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/prefs/PrefStore.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "menus/MenuFixture.hpp"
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

namespace {

using ProgressDeleteTest = treadfire::testing::MenuFixture;

// The options' "remove game progress" writes the reset table and
// "Show_menu_gdpr", nothing else: the language, the consent answer, the
// render scale and any other setting stay as the player left them.
TEST_F(ProgressDeleteTest, RemovingProgressWritesOnlyTheResetKeys) {
    struct Reset {
        std::string key;
        float value;
    };
    std::vector<Reset> table = {
        {keys::New_Game1, 0},       {keys::PPmenuStartNewGame, 1}, {keys::AutoFireGet, 1},
        {keys::startgdpr, 1},       {keys::Show_menu_gdpr, 1},     {keys::NewGame, 0},
        {keys::control_type, 1},    {keys::SUN_LIGHT_ROTATE, 0},   {keys::sound_enabled, 1},
        {keys::music_enabled, 1},   {keys::SHADOW_ENABLED, 1},     {keys::LOCATION_WINTER, 1},
        {keys::LOCATION_DESERT, 1},
    };
    for (int n = 1; n <= treadfire::Locations::levels_each; ++n)
        for (const std::string& key :
             {keys::forest_level(n), keys::winter_level(n), keys::desert_level(n)})
            table.push_back({key, n == 1 ? 0.f : 1.f});
    const char* volumes[] = {keys::AudioGlobalVolume, keys::AudioMenuMusicVolume};

    // Every key the game knows holds a value no reset writes, and one the
    // game does not know is there too.
    const char* kept[] = {keys::PEREVOD_TEXT, keys::GDPR_SDK, keys::ScreenResolution,
                          keys::ReShow,       keys::Perevods, "SomeFutureOption"};
    for (const Reset& r : table) store->set_int(r.key, 7);
    for (const char* key : kept) store->set_int(key, 7);
    for (const char* key : volumes) store->set_float(key, 0.25f);
    store->set_int(keys::NewGame, 1);
    open_menu();

    menu().DELETESAVE_GAME_PROGRESS();
    for (const Reset& r : table)
        EXPECT_EQ(store->get_int(r.key, -1), static_cast<int>(r.value)) << r.key;
    for (const char* key : volumes) EXPECT_FLOAT_EQ(store->get_float(key, -1), 0.7f) << key;
    for (const char* key : kept) EXPECT_EQ(store->get_int(key, -1), 7) << key;
    EXPECT_EQ(store->entries().size(), table.size() + std::size(kept) + std::size(volumes));
}

}  // namespace
