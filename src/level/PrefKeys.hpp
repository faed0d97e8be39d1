// SPDX-License-Identifier: MIT
#pragma once
// Every preference key the game reads or writes, in one place. Level lock
// keys are also built from data (a level button's NameLevel, a level's
// name_next_level_save); the helpers below give their literal names.
#include <string>
#include <string_view>

#include "level/Difficulty.hpp"
#include "level/Locations.hpp"

namespace keys {

inline constexpr const char* sound_enabled = "sound_enabled";
inline constexpr const char* music_enabled = "music_enabled";
inline constexpr const char* AudioGlobalVolume = "AudioGlobalVolume";
inline constexpr const char* AudioMenuMusicVolume = "AudioMenuMusicVolume";
inline constexpr const char* SHADOW_ENABLED = "SHADOW_ENABLED";
inline constexpr const char* SUN_LIGHT_ROTATE = "SUN_LIGHT_ROTATE";
inline constexpr const char* control_type = "control_type";
inline constexpr const char* AutoFireGet = "AutoFireGet";
inline constexpr const char* ScreenResolution = "ScreenResolution";
inline constexpr const char* PEREVOD_TEXT = "PEREVOD_TEXT";
inline constexpr const char* LOCATION_WINTER = "LOCATION_WINTER";
inline constexpr const char* LOCATION_DESERT = "LOCATION_DESERT";
inline constexpr const char* ReShow = "ReShow";
inline constexpr const char* NewGame = "NewGame";
inline constexpr const char* New_Game1 = "New_Game1";
inline constexpr const char* GDPR_SDK = "GDPR_SDK";
inline constexpr const char* Show_menu_gdpr = "Show_menu_gdpr";
inline constexpr const char* PPmenuStartNewGame = "PPmenuStartNewGame";
inline constexpr const char* startgdpr = "startgdpr";
inline constexpr const char* Perevods = "Perevods";
// The window: 1 = desktop full screen; frames a second, 0 = the display's refresh rate.
inline constexpr const char* fullscreen = "fullscreen";
inline constexpr const char* frame_cap = "frame_cap";
// Text and interface size in percent, 80..150 in steps of 10; default 100.
inline constexpr const char* ui_size = "ui_size";
inline constexpr const char* rumble_enabled = "rumble_enabled";  // int 1 on, 0 off; default 1
// The first-level lessons learnt, one bit each (FirstHints::Lesson); 0: none yet.
inline constexpr const char* first_hints = "first_hints";

// The difficulty (Difficulty, 0..2; default 1, normal) and the comfort
// choices: safe_colours and soft_flashes 0/1, camera_shake 0 off, 1 half,
// 2 full (the default), toggle_fire 0 (hold) / 1.
inline constexpr const char* difficulty = "difficulty";
inline constexpr const char* safe_colours = "safe_colours";
inline constexpr const char* camera_shake = "camera_shake";
inline constexpr const char* soft_flashes = "soft_flashes";
inline constexpr const char* toggle_fire = "toggle_fire";

// Desktop controls: "bind_key_<action>", "bind_pad_<action>" (InputBindings::name).
inline std::string bind_key(std::string_view action) {
    return "bind_key_" + std::string(action);
}
inline std::string bind_pad(std::string_view action) {
    return "bind_pad_" + std::string(action);
}

// A level's unlock key: "LEVEL_n", "LEVEL_WINTER_n", "LEVEL_DESERTS_n"
// (treadfire::Locations holds the prefixes).
inline std::string level_unlock(int location, int n) {
    return treadfire::Locations::unlock_key(location, n);
}
inline std::string forest_level(int n) {
    return level_unlock(0, n);
}
inline std::string winter_level(int n) {
    return level_unlock(1, n);
}
inline std::string desert_level(int n) {
    return level_unlock(2, n);
}

// What the player keeps of each level scene ("forest_07"): the stars earned,
// int 0 (never won) to 3, and the best winning time, float seconds (absent
// or 0: no win yet). LevelRecord reads and writes them. Each difficulty
// keeps its own ("stars_hard_forest_07"); normal keeps the plain names, so
// the records of a store older than the difficulties stay normal's.
// Two players' records of a level are kept as a level of its own:
// "stars_coop_forest_01", "best_time_coop_forest_01".
inline std::string coop_record(std::string_view scene) {
    return "coop_" + std::string(scene);
}
inline std::string difficulty_infix(treadfire::Difficulty d) {
    return d == treadfire::Difficulty::Normal ? ""
                                              : std::string(treadfire::difficulty_word(d)) + "_";
}
inline std::string level_stars(std::string_view scene,
                               treadfire::Difficulty d = treadfire::Difficulty::Normal) {
    return "stars_" + difficulty_infix(d) + std::string(scene);
}
inline std::string level_best_time(std::string_view scene,
                                   treadfire::Difficulty d = treadfire::Difficulty::Normal) {
    return "best_time_" + difficulty_infix(d) + std::string(scene);
}

}  // namespace keys
