// SPDX-License-Identifier: MIT
#include "PlayerState.hpp"

#include "engine/core/Inspector.hpp"
#include "level/LevelState.hpp"

namespace treadfire {

void PlayerState::inspect(engine::Inspector& out, const std::string& suffix) const {
    // Under the names of the classes that used to own them, as saved dumps read.
    out.field("GameManager.ALL_LIFE_BAR" + suffix, ALL_LIFE_BAR);
    out.field("GameManager.ALL_ARMOR_BAR" + suffix, ALL_ARMOR_BAR);
    out.field("GameManager.IsSpeedBonus" + suffix, IsSpeedBonus);
    out.field("GameManager.IsArmorTank" + suffix, IsArmorTank);
    out.field("Bonus_Scr.Current_status_tank" + suffix, Current_status_tank);
    out.field("TankController.tankMoveSpeedStatic" + suffix, tankMoveSpeedStatic);
}

PlayerState& player_state(engine::World& world, int player) {
    std::vector<PlayerState>& all = level_state(world).players;
    const auto i = static_cast<std::size_t>(player);
    return player > 0 && i < all.size() ? all[i] : all.front();
}

}  // namespace treadfire
