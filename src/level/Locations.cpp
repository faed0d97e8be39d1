// SPDX-License-Identifier: MIT
#include "level/Locations.hpp"

#include <cstdio>

namespace treadfire {

namespace {
// Converts between a location and level number, the scene name and the unlock key, all from the
// one table Locations::all. Locations count from 0 and levels from 1; scene and unlock_key give an
// empty string outside that range, and parse_scene reverses scene.
bool in_range(int location, int level) {
    return location >= 0 && location < Locations::count && level >= 1 &&
           level <= Locations::levels_each;
}
}  // namespace

std::string_view Locations::name(int location) {
    if (location < 0 || location >= count) return "";
    return all[static_cast<std::size_t>(location)].name;
}

int Locations::by_name(std::string_view name) {
    for (int l = 0; l < count; ++l)
        if (name == all[static_cast<std::size_t>(l)].name) return l;
    return -1;
}

std::string Locations::scene(int location, int level) {
    if (!in_range(location, level)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%s_%02d", all[static_cast<std::size_t>(location)].name,
                  level);
    return text;
}

bool Locations::parse_scene(std::string_view scene, int& location, int& level) {
    for (int l = 0; l < count; ++l) {
        const std::string_view prefix = all[static_cast<std::size_t>(l)].name;
        // The exact length asks for two digits: winter_07 has 6 + 3 characters and passes,
        // winter_7 does not.
        if (scene.size() != prefix.size() + 3 || !scene.starts_with(prefix) ||
            scene[prefix.size()] != '_')
            continue;
        const char a = scene[prefix.size() + 1], b = scene[prefix.size() + 2];
        // No other location can match once this prefix has, so the search ends here. location and
        // level stay untouched unless the whole name is good.
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        const int n = (a - '0') * 10 + (b - '0');
        if (n < 1 || n > levels_each) return false;
        location = l;
        level = n;
        return true;
    }
    return false;
}

std::string Locations::unlock_key(int location, int level) {
    if (!in_range(location, level)) return "";
    return all[static_cast<std::size_t>(location)].key_prefix + std::to_string(level);
}

// Compares whole keys, as the forest prefix LEVEL_ also begins the other two; LEVEL_07 and
// LEVEL_22 match none.
bool Locations::is_unlock_key(std::string_view key) {
    for (int l = 0; l < count; ++l)
        for (int n = 1; n <= levels_each; ++n)
            if (key == unlock_key(l, n)) return true;
    return false;
}

}  // namespace treadfire
