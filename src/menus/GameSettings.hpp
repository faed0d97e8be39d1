// SPDX-License-Identifier: MIT
#pragma once
// The player's settings as the game holds them while it runs: language,
// volumes, shadows, the controls, the difficulty and the comfort choices. They are the player's,
// not a world's, so there is one set for the application (a backdrop world speaks the same
// language).
#include "level/Difficulty.hpp"
#include "player/InputBindings.hpp"

namespace treadfire {

// How far the camera shakes on hits and blasts: not, half or fully.
enum class CameraShake { Off = 0, Half = 1, Full = 2 };

struct GameSettings {
    // Language of all texts: 0 = English, 1 = Russian.
    int PEREVOD = 0;
    // Copy of "SHADOW_ENABLED" taken by the menu's start hook.
    int Shadows_ON = 0;
    // Music and master volume 0..1, mirrors of their keys.
    float AudioMenuMusic_Volume = 0.0f;
    float AudioGlobal_Volume = 0.0f;
    // The key and pad bindings in force (InputBindings::current()).
    InputBindings bindings;
    // Mirrors of their keys, loaded by AccessOptions; the defaults are the
    // game as it always played and looked.
    Difficulty difficulty = Difficulty::Normal;
    bool safe_colours = false;  // a palette told apart without red against green
    CameraShake shake = CameraShake::Full;
    bool soft_flashes = false;  // hit and kill flashes dimmer and short of white
    bool toggle_fire = false;   // one fire press starts firing, the next stops it
    // The second player's, on the keyboard's other half (InputBindings::current(1)).
    InputBindings bindings2 = InputBindings::second_player();
    // Tanks in the levels played next: 1, or 2 for two players on one screen.
    int players = 1;
    // With two players: the second is the bot.
    bool partner_bot = false;
};

// The application's one set. Every run starts the four published values
// from the defaults above; the bindings are loaded by the game's set-up.
GameSettings& game_settings();

}  // namespace treadfire
