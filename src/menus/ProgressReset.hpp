#pragma once
// The progress reset and the first-start initialisation of the preference
// store: every key with a reset value gets it. The menu runs this on its
// first start; until the menu exists the game's set-up runs first_start().
namespace engine {
class PrefStore;
}

namespace treadfire {

class ProgressReset {
public:
    // Writes every reset value (settings, level and location locks, first-run
    // flags) and saves.
    static void reset(engine::PrefStore& store);
    // On the very first start ("NewGame" reads 0): the reset, then
    // "ScreenResolution" = 10 and "NewGame" = 1, saved. Returns whether it ran.
    static bool first_start(engine::PrefStore& store);
};

}  // namespace treadfire
