// SPDX-License-Identifier: MIT
#include "PlayerState.hpp"

#include "engine/core/Inspector.hpp"
#include "level/LevelState.hpp"

namespace treadfire {

void PlayerState::inspect(engine::Inspector& out) const {
    // Under the names of the classes that used to own them, as saved dumps read.
    out.field("GameManager.ALL_LIFE_BAR", ALL_LIFE_BAR);
    out.field("GameManager.ALL_ARMOR_BAR", ALL_ARMOR_BAR);
    out.field("GameManager.IsSpeedBonus", IsSpeedBonus);
    out.field("GameManager.IsArmorTank", IsArmorTank);
    out.field("Bonus_Scr.Current_status_tank", Current_status_tank);
    out.field("TankController.tankMoveSpeedStatic", tankMoveSpeedStatic);
}

PlayerState& player_state(engine::World& world) {
    return level_state(world).player;
}

}  // namespace treadfire
