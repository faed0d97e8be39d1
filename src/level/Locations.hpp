// SPDX-License-Identifier: MIT
#pragma once
// The game's shape: three locations of 21 levels each, in play order. A
// location's name is the prefix of its level scenes and their maps
// ("winter_07", levels/winter_07.map); its key prefix and a level's number
// name the preference that unlocks the level ("LEVEL_WINTER_7"). Location
// numbers 0..2 are the values of content's Location.
#include <array>
#include <string>
#include <string_view>

namespace treadfire {

class Locations {
public:
    struct Entry {
        const char* name;        // "forest"
        const char* key_prefix;  // "LEVEL_"
    };
    static constexpr int count = 3;
    static constexpr int levels_each = 21;
    static constexpr int level_count = count * levels_each;
    static constexpr std::array<Entry, count> all = {
        {{"forest", "LEVEL_"}, {"winter", "LEVEL_WINTER_"}, {"desert", "LEVEL_DESERTS_"}}};

    // "" for a number out of range.
    static std::string_view name(int location);
    // The location of that name, or -1.
    static int by_name(std::string_view name);
    // "forest_07" for location 0, level 7; "" out of range.
    static std::string scene(int location, int level);
    // The location (0..2) and level (1..21) of a level scene's name; false
    // for other names.
    static bool parse_scene(std::string_view scene, int& location, int& level);
    // "LEVEL_WINTER_7" for location 1, level 7; "" out of range.
    static std::string unlock_key(int location, int level);
    // Whether the key unlocks one of the levels.
    static bool is_unlock_key(std::string_view key);
};

}  // namespace treadfire
