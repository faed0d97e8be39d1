// SPDX-License-Identifier: MIT
#include "LevelState.hpp"

#include "engine/core/World.hpp"

namespace treadfire {

void LevelState::inspect(engine::Inspector& out) const {
    // Under the names of the classes that share them, as the dumps read.
    out.field("Gameplay.PAUSE_GAME", PAUSE_GAME);
    out.field("Gameplay.game_on", game_on);
    out.field("Gameplay.START_MUSIC", START_MUSIC);
    out.field("GameManager.SNAKE_MODE", SNAKE_MODE);
    out.field("GameManager.ALL_LIFE_BAR_ENEMY_ALL", ALL_LIFE_BAR_ENEMY_ALL);
    out.field("LEVEL_MANAGER.name_next_level", name_next_level);
    out.field("GameButtonEvents.Rshowint", Rshowint);
    out.field("SpawnEnemy.ENEMY_ALL", ENEMY_ALL);
    out.field("SpawnEnemy.TANK_RANG1", TANK_RANG1);
    out.field("SpawnEnemy.TANK_RANG2", TANK_RANG2);
    out.field("SpawnEnemy.TANK_RANG3", TANK_RANG3);
    out.field("SpawnEnemy.FinishLevel", FinishLevel);
    out.field("SpawnEnemy.ALLLEVEL_STATIC", ALLLEVEL_STATIC);
    // The first player's keys as they always read; the second's marked.
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i].inspect(out, i == 0 ? "" : "_P" + std::to_string(i + 1));
}

LevelState& level_state(engine::World& world) {
    return world.state<LevelState>();
}

}  // namespace treadfire
