// SPDX-License-Identifier: MIT
#pragma once
// The player's settings as the game holds them while it runs: language,
// volumes, shadows and the controls. They are the player's, not a world's,
// so there is one set for the application (a backdrop world speaks the
// same language).
#include "player/InputBindings.hpp"

namespace treadfire {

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
