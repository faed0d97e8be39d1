// SPDX-License-Identifier: MIT
#pragma once
// The headless world for tests of the game: the engine's headless world with
// the game's physics layer table installed, as the game's start does it.
#include <cstdint>

#include "level/GameLayers.hpp"
#include "level/LevelState.hpp"
#include "menus/MenuState.hpp"
#include "platform/HeadlessWorld.hpp"
#include "player/PlayerState.hpp"

// A test of the ad flow (the card, the consent question, the wait for the
// ad) has nothing to test in a build without the ad network.
#define TF_SKIP_WITHOUT_ADS() \
    if (!TREADFIRE_ADS) GTEST_SKIP() << "built without the ad network"

namespace treadfire::testing {

struct GameWorld : HeadlessWorld {
    explicit GameWorld(std::uint64_t seed = 1, Install install = Install::now)
        : HeadlessWorld(seed, install) {
        GameLayers::install();
    }
    // The world's game state, as its behaviours read it.
    LevelState& level_state() { return treadfire::level_state(world); }
    PlayerState& player_state(int player = 0) { return treadfire::player_state(world, player); }
    MenuState& menu_state() { return treadfire::menu_state(world); }
};

}  // namespace treadfire::testing
