// SPDX-License-Identifier: MIT
#pragma once
// The game's physics layers (8..15) and the one table of which of them meet.
// The engine's own layers (Default and the built-in ones) meet everything, so
// content that never sets a layer collides as usual.
#include "engine/core/LayerTable.hpp"

namespace treadfire {

struct GameLayers {
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int PlayerBullet = 10;
    static constexpr int EnemyBullet = 11;
    static constexpr int Bonus = 12;
    static constexpr int Ground = 13;
    static constexpr int Scenery = 14;
    static constexpr int Debris = 15;

    // The names and rows above, on top of the engine's names.
    static engine::LayerTable table();
    // Makes table() the process's layer table. The game's start does it, and
    // so does every test that builds a world of game objects without it.
    static void install();
};

}  // namespace treadfire
