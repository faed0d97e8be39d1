// SPDX-License-Identifier: MIT
#pragma once
// The difficulty and the comfort choices (colours, camera shake, flashes,
// how fire is held) between the preference store and the game's settings.
// Values out of range were put back to their defaults by PrefRanges when the
// store was loaded, so loading takes what it finds.
namespace engine {
class PrefStore;
}

namespace treadfire {

struct GameSettings;

struct AccessOptions {
    static void load(const engine::PrefStore& store, GameSettings& into);
    // Writes the five keys and saves the store.
    static void save(engine::PrefStore& store, const GameSettings& from);
};

}  // namespace treadfire
