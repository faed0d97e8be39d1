// SPDX-License-Identifier: MIT
#pragma once
// The headless world for tests of the game: the engine's headless world with
// the game's physics layer table installed, as the game's start does it.
#include <cstdint>

#include "level/GameLayers.hpp"
#include "platform/HeadlessWorld.hpp"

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
};

}  // namespace treadfire::testing
