// SPDX-License-Identifier: MIT
#include "level/LevelRecord.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

namespace {

constexpr const char* kLocations[LevelRecord::location_count] = {"forest", "winter", "desert"};

}  // namespace

int LevelRun::accuracy_percent() const {
    if (shots <= 0) return 0;
    return static_cast<int>(std::lround(100.0 * hits / shots));
}

int LevelRecord::stars_for(const LevelRun& run, int par_seconds) {
    if (run.lives_lost > 0) return 1;
    if (run.seconds > par_seconds) return 2;
    return 3;
}

int LevelRecord::par_for(int map_par, int quota) {
    return map_par > 0 ? map_par : 20 + 4 * std::max(quota, 0);
}

LevelRecord LevelRecord::read(const engine::PrefStore& store, std::string_view scene) {
    LevelRecord r;
    const std::string stars_key = keys::level_stars(scene);
    const std::string time_key = keys::level_best_time(scene);
    r.stars = store.get_int(stars_key, 0);
    if (r.stars < 0 || r.stars > max_stars) {
        engine::log_warning("preference " + stars_key + " = " + std::to_string(r.stars) +
                            ": stars must be 0.." + std::to_string(max_stars) +
                            "; read as no stars");
        r.stars = 0;
    }
    r.best_seconds = store.get_float(time_key, 0.0f);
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
                           int stars) {
    const LevelRecord before = read(store, scene);
    const float seconds = static_cast<float>(run.seconds);
    const bool new_best = before.best_seconds <= 0.0f || seconds < before.best_seconds;
    if (stars > before.stars) store.set_int(keys::level_stars(scene), std::min(stars, max_stars));
    if (new_best) store.set_float(keys::level_best_time(scene), seconds);
    store.save();
    return new_best;
}

int LevelRecord::location_stars(const engine::PrefStore& store, int location) {
    int sum = 0;
    for (int n = 1; n <= levels_per_location; ++n)
        sum += read(store, scene_name(location, n)).stars;
    return sum;
}

std::string LevelRecord::scene_name(int location, int level) {
    if (location < 0 || location >= location_count) return "";
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", kLocations[location], level);
    return name;
}

bool LevelRecord::parse_scene(std::string_view scene, int& location, int& level) {
    for (int l = 0; l < location_count; ++l) {
        const std::string_view prefix = kLocations[l];
        if (scene.size() != prefix.size() + 3 || !scene.starts_with(prefix) ||
            scene[prefix.size()] != '_')
            continue;
        const char a = scene[prefix.size() + 1], b = scene[prefix.size() + 2];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        const int n = (a - '0') * 10 + (b - '0');
        if (n < 1 || n > levels_per_location) return false;
        location = l;
        level = n;
        return true;
    }
    return false;
}

std::string LevelRecord::opened_by(std::string_view scene) {
    int location = 0, level = 0;
    if (!parse_scene(scene, location, level) || level == 1) return "";
    return scene_name(location, level - 1);
}

std::string LevelRecord::location_opened_by(int location) {
    if (location < 1 || location >= location_count) return "";
    return scene_name(location - 1, levels_per_location);
}

}  // namespace treadfire
