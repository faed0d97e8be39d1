// SPDX-License-Identifier: MIT
#pragma once
// What the menu and the level flow share within one world: the forest
// level locks as read from the store, the screen size taken once, and
// whether the consent question waits for the menu.
#include <array>
#include <cstdint>

#include "engine/core/WorldState.hpp"
#include "level/Locations.hpp"

namespace treadfire {

struct MenuState : engine::WorldState {
    int Player_select = 0;
    // In-memory copies of the forest level locks "LEVEL_1" .. "LEVEL_21" (0 = open).
    std::array<int, Locations::levels_each> LEVELS{};
    // Native screen size in pixels, captured once per world.
    int ScreenWidth = 0, ScreenHeight = 0;
    // Set when the player leaves a level for the menu.
    bool showgdpr = false;
    // 1 once the native screen size has been captured.
    int ResGetStart = 0;
    // What LEVELS(n) hands out for an n outside 1..21.
    int scratch = 0;
    // Set by the game's set-up: whether menus have the arena behind them,
    // and the run's seed, from which every choice of level follows.
    bool backdrop_enabled = false;
    std::uint64_t backdrop_seed = 1;
    // Visits of the menu so far: each one draws its own levels.
    int backdrop_visits = 0;

    void inspect(engine::Inspector& out) const override;
};

// A world's menu state (a behaviour reads its own: GameBehaviour).
MenuState& menu_state(engine::World& world);

}  // namespace treadfire
