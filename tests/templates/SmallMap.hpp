// SPDX-License-Identifier: MIT
#pragma once
// A small level that keeps every map rule, as a player might paste it or
// play it from the editor, and a way to change it in one place.
#include <string>

namespace treadfire::testing {

inline constexpr const char* kSmallMap =
    "# a small arena\nlocation: winter\nTYPE_TANKS: 2\nALLLEVEL: 4\nENEMY_ALL_TANKS: 2\n"
    "Cname_next_level: menu\nname_next_level_save: LEVEL_2\nWinter_n: 0\nDesert_n: 0\n"
    "music: 1\ngrid:\n"
    "#########\n"
    "#a..S..c#\n"
    "#.2...X.#\n"
    "#..b.B..#\n"
    "#...P...#\n"
    "#########\n";

// `s` with the first `from` in it replaced by `to`.
inline std::string replace_first(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

}  // namespace treadfire::testing
