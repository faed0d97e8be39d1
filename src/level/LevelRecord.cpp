// SPDX-License-Identifier: MIT
#include "level/LevelRecord.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

// Rates a finished run and keeps the best results per scene and difficulty in the preferences.
// Reading checks the stored values and replaces bad ones with "none", and both saving a win and
// summing a location's stars go through that check. The last two methods work out which scene must
// be won to open another.
int LevelRun::accuracy_percent() const {
    if (shots <= 0) return 0;
    // The double 100.0 avoids integer division: 2 hits from 3 shots give 66.67, rounded to 67.
    return static_cast<int>(std::lround(100.0 * hits / shots));
}

int LevelRecord::stars_for(const LevelRun& run, int par_seconds) {
    // Tested before the time, so a run that lost a life gets one star however fast it was.
    if (run.lives_lost > 0) return 1;
    // Finishing exactly on par still earns three stars.
    if (run.seconds > par_seconds) return 2;
    return 3;
}

int LevelRecord::par_for(int map_par, int quota) {
    // Without a map par, a quota of 15 gives 20 + 60 = 80 seconds; a negative quota counts as 0.
    return map_par > 0 ? map_par : 20 + 4 * std::max(quota, 0);
}

LevelRecord LevelRecord::read(const engine::PrefStore& store, std::string_view scene,
                              Difficulty d) {
    LevelRecord r;
    const std::string stars_key = keys::level_stars(scene, d);
    const std::string time_key = keys::level_best_time(scene, d);
    r.stars = store.get_int(stars_key, 0);
    if (r.stars < 0 || r.stars > max_stars) {
        engine::log_warning("preference " + stars_key + " = " + std::to_string(r.stars) +
                            ": stars must be 0.." + std::to_string(max_stars) +
                            "; read as no stars");
        r.stars = 0;
    }
    r.best_seconds = store.get_float(time_key, 0.0f);
    // NaN passes both range comparisons as false, so it needs the isfinite test.
    if (!std::isfinite(r.best_seconds) || r.best_seconds < 0.0f ||
        r.best_seconds > longest_seconds) {
        engine::log_warning("preference " + time_key + " = " + std::to_string(r.best_seconds) +
                            ": a best time must be 0 (none) to " +
                            std::to_string(static_cast<int>(longest_seconds)) +
                            " seconds; read as none");
        r.best_seconds = 0.0f;
    }
    return r;
}

bool LevelRecord::keep_win(engine::PrefStore& store, std::string_view scene, const LevelRun& run,
                           int stars, Difficulty d) {
    const LevelRecord before = read(store, scene, d);
    const float seconds = static_cast<float>(run.seconds);
    // A stored 0 means no time yet, so the first win sets one.
    const bool new_best = before.best_seconds <= 0.0f || seconds < before.best_seconds;
    // Stars and time are kept apart: a slower win can raise the stars and leave the best time
    // alone.
    if (stars > before.stars)
        store.set_int(keys::level_stars(scene, d), std::min(stars, max_stars));
    if (new_best) store.set_float(keys::level_best_time(scene, d), seconds);
    store.save();
    return new_best;
}

// Overwrites without comparing, so unlike keep_win it can also lower a record.
void LevelRecord::put_back(engine::PrefStore& store, std::string_view scene,
                           const LevelRecord& record, Difficulty d) {
    store.set_int(keys::level_stars(scene, d), record.stars);
    store.set_float(keys::level_best_time(scene, d), record.best_seconds);
    store.save();
}

int LevelRecord::location_stars(const engine::PrefStore& store, int location, Difficulty d) {
    int sum = 0;
    for (int n = 1; n <= Locations::levels_each; ++n)
        sum += read(store, Locations::scene(location, n), d).stars;
    return sum;
}

std::string LevelRecord::opened_by(std::string_view scene) {
    int location = 0, level = 0;
    // The first level has no predecessor within its location, so it gets an empty name, as does a
    // scene that does not parse.
    if (!Locations::parse_scene(scene, location, level) || level == 1) return "";
    return Locations::scene(location, level - 1);
}

std::string LevelRecord::location_opened_by(int location) {
    // Location 0 has none before it to open it.
    if (location < 1 || location >= Locations::count) return "";
    return Locations::scene(location - 1, Locations::levels_each);
}

}  // namespace treadfire
