// SPDX-License-Identifier: MIT
#pragma once
// The in-level manager template: the object that carries Gameplay,
// GameButtonEvents and GameManager, with the HUD, the pause,
// level-completed, game-over, rewarded-video offer and loading panels, the
// start prompt and button, the black start cover and the level music
// source (MusicManagerS). Laid out for a landscape phone screen on a
// 1280 x 720 reference canvas, with large touch targets.
//
// Object names follow the fields they fill ("PAUSE_panel", "WINS_panel",
// "GAMEOVER_panel", "INGAME_PANEL", "ButtonStartGame", "LOADING_PANEl",
// "MenuSelectRewardeVideoNewPlayer", "StartBlackScreen", "MusicGame" ...);
// buttons without a field are named after their handler
// ("ResumeButtonEvent", "RestartButtonEvent", "ExitButtonEvent",
// "NEXTLEVEL_UP", "PauseButton", "ADS_RV" ...).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Template.hpp"

namespace treadfire::content {

struct LevelManagerSetup {
    std::vector<engine::Template> player_tanks;  // element 0: the respawned tank
    std::vector<engine::AudioClipPtr> songs;     // the level's playlist at its start
    // >= 0: LevelSongs fills the playlist from the music tracks as they are
    // made, this one first.
    int bank_first_song = -1;
    // The level's record (LevelTally): its scene name ("" keeps none, shows
    // no name), the quota of kills and the map's par in seconds (0: none).
    std::string level;
    int quota = 0;
    int par = 0;
    // False for a world that only shows the game: it never changes saved records.
    bool keeps_records = true;
};

engine::Template level_manager_template(LevelManagerSetup setup);

// Canvas sort orders: the HUD under the tank's control sticks, the panels
// and the start button over everything.
inline constexpr int hud_canvas_order = 10;
inline constexpr int panel_canvas_order = 40;

}  // namespace treadfire::content
