// SPDX-License-Identifier: MIT
#include "menus/ProgressReset.hpp"

#include "engine/prefs/PrefStore.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

// Writes fixed starting values into the preference store, with the consent keys kept in a separate
// method. A level lock of 0 is open and 1 is locked. reset() leaves "NewGame" at 0, so unless
// something sets it afterwards, the next first_start() resets everything again.
void ProgressReset::reset(engine::PrefStore& s) {
    s.set_int(keys::sound_enabled, 1);
    s.set_int(keys::music_enabled, 1);
    s.set_float(keys::AudioGlobalVolume, 0.7f);
    s.set_float(keys::AudioMenuMusicVolume, 0.7f);
    s.set_int(keys::SHADOW_ENABLED, 1);
    s.set_int(keys::SUN_LIGHT_ROTATE, 0);
    s.set_int(keys::control_type, 1);
    s.set_int(keys::AutoFireGet, 1);
    // The first level of each location is open, every other one locked.
    for (int n = 1; n <= Locations::levels_each; ++n) {
        int lock = n == 1 ? 0 : 1;
        s.set_int(keys::forest_level(n), lock);
        s.set_int(keys::winter_level(n), lock);
        s.set_int(keys::desert_level(n), lock);
    }
    s.set_int(keys::LOCATION_WINTER, 1);
    s.set_int(keys::LOCATION_DESERT, 1);
    s.set_int(keys::NewGame, 0);
    s.save();
}

void ProgressReset::reset_consent(engine::PrefStore& s) {
    s.set_int(keys::New_Game1, 0);
    s.set_int(keys::PPmenuStartNewGame, 1);
    s.set_int(keys::startgdpr, 1);
}

bool ProgressReset::first_start(engine::PrefStore& s) {
    // A missing key reads as 0, so an empty store counts as a first start; another value returns
    // before anything is written.
    if (s.get_int(keys::NewGame, 0) != 0) return false;
    reset(s);
    s.set_int(keys::ScreenResolution, 10);
    // Has to follow reset(), which writes 0 here; in the other order each start would wipe the
    // progress.
    s.set_int(keys::NewGame, 1);
    s.save();
    return true;
}

}  // namespace treadfire
