// SPDX-License-Identifier: MIT
#include "menus/AccessOptions.hpp"

#include <algorithm>

#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

// Copies five preferences between the store and the settings in memory, with switches kept as 0 or
// 1. A missing key reads as the default given beside it, and a switch holding another number, such
// as 2, reads as off.
void AccessOptions::load(const engine::PrefStore& store, GameSettings& into) {
    into.difficulty = difficulty_from(store.get_int(keys::difficulty, 1));
    into.safe_colours = store.get_int(keys::safe_colours, 0) == 1;
    // The clamp keeps the cast inside the three enumerators: a stored 7 becomes 2, Full.
    into.shake = static_cast<CameraShake>(std::clamp(store.get_int(keys::camera_shake, 2), 0, 2));
    into.soft_flashes = store.get_int(keys::soft_flashes, 0) == 1;
    into.toggle_fire = store.get_int(keys::toggle_fire, 0) == 1;
}

void AccessOptions::save(engine::PrefStore& store, const GameSettings& from) {
    store.set_int(keys::difficulty, static_cast<int>(from.difficulty));
    store.set_int(keys::safe_colours, from.safe_colours ? 1 : 0);
    store.set_int(keys::camera_shake, static_cast<int>(from.shake));
    store.set_int(keys::soft_flashes, from.soft_flashes ? 1 : 0);
    store.set_int(keys::toggle_fire, from.toggle_fire ? 1 : 0);
    store.save();
}

}  // namespace treadfire
