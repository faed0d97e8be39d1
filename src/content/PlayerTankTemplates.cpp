/*
 * Picks a player tank template by model: 1 gives the upgraded one, any other number the basic one.
 */
#include "content/PlayerTankTemplates.hpp"

namespace treadfire::content {

engine::Template player_tank_template(int model) {
    return model == 1 ? player_tank_upgraded() : player_tank_basic();
}
engine::Template player_tank_basic() {
    return {};
}
engine::Template player_tank_upgraded() {
    return {};
}

}  // namespace treadfire::content
