// SPDX-License-Identifier: MIT
#pragma once
// The state of the game a world plays: what the level's behaviours share
// (enemies alive, the quota, pause, the finish flag, music, the next level)
// and the player's state. Each world has its own, made fresh with it, so
// a level and the arena behind a menu never see each other's.
#include <string>
#include <vector>

#include "engine/core/WorldState.hpp"
#include "player/PlayerState.hpp"

namespace treadfire {

struct LevelState : engine::WorldState {
    // -- Gameplay
    // 1 while the level is frozen (paused, held at the start screen, ended).
    int PAUSE_GAME = 0;
    // True while a level is live.
    bool game_on = false;
    // 1 while the level music may play; 0 stops it.
    int START_MUSIC = 0;

    // -- GameManager
    // Camera-shake request: 1 = shake now (for 0.2 s of game time), 0 = none.
    int SNAKE_MODE = 0;
    float ALL_LIFE_BAR_ENEMY_ALL = 0.0f;

    // -- LEVEL_MANAGER
    // Copy of LEVEL_MANAGER::Cname_next_level, taken by its creation hook.
    std::string name_next_level;

    // -- GameButtonEvents
    // Count of player-tank destructions, mirrored in "ReShow"; folded back to
    // 0 by the frame hook whenever it exceeds 2.
    int Rshowint = 0;

    // -- SpawnEnemy
    int ENEMY_ALL = 0;        // enemy tanks alive in the level
    int TANK_RANG1 = 0;       // not used
    int TANK_RANG2 = 0;       // not used
    int TANK_RANG3 = 0;       // not used
    int FinishLevel = 0;      // 1 once the last enemy died with the quota met
    int ALLLEVEL_STATIC = 0;  // kills still needed, never below 0

    // Tanks this world's levels start: 0 takes the player's choice
    // (GameSettings::players); the arena behind the menu always plays alone.
    int seats = 0;
    // One a player: the first always, the second in a level for two.
    std::vector<PlayerState> players = std::vector<PlayerState>(1);

    void inspect(engine::Inspector& out) const override;
};

// A world's level state (a behaviour reads its own: GameBehaviour).
LevelState& level_state(engine::World& world);

}  // namespace treadfire
