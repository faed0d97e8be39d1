// SPDX-License-Identifier: MIT
#pragma once
// The progress reset and the first-start initialisation of the preference
// store: every setting and lock gets its reset value. The menu runs this on
// its first start; until the menu exists the game's set-up runs first_start().
// The consent state is reset apart, so that the first start keeps the answers
// the consent screen has just stored.
namespace engine {
class PrefStore;
}

namespace treadfire {

class ProgressReset {
public:
    // Writes the reset values of the settings, the level and location locks
    // and "NewGame", and saves.
    static void reset(engine::PrefStore& store);
    // Makes the consent screen ask again and the privacy policy wait for a
    // new acceptance ("New_Game1", "PPmenuStartNewGame", "startgdpr"); does
    // not save.
    static void reset_consent(engine::PrefStore& store);
    // On the very first start ("NewGame" reads 0): the reset, then
    // "ScreenResolution" = 10 and "NewGame" = 1, saved. Returns whether it ran.
    static bool first_start(engine::PrefStore& store);
};

}  // namespace treadfire
