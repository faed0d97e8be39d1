// SPDX-License-Identifier: MIT
#include "GameSettings.hpp"

#include "engine/core/Inspector.hpp"

namespace treadfire {

namespace {
// The one application-wide set; published under the menu's names so the
// dump reads as it always has, and put back to the defaults per run.
GameSettings g_settings;
const engine::StaticRegistrar r1("MenuButtonEvents.PEREVOD", &g_settings.PEREVOD);
const engine::StaticRegistrar r2("MenuButtonEvents.Shadows_ON", &g_settings.Shadows_ON);
const engine::StaticRegistrar r3("MenuButtonEvents.AudioMenuMusic_Volume",
                                 &g_settings.AudioMenuMusic_Volume);
const engine::StaticRegistrar r4("MenuButtonEvents.AudioGlobal_Volume",
                                 &g_settings.AudioGlobal_Volume);
}  // namespace

GameSettings& game_settings() {
    return g_settings;
}

}  // namespace treadfire
