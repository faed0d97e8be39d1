// SPDX-License-Identifier: MIT
#include "level/PrefRanges.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/LevelRecord.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

namespace {

using Range = PrefRanges::Range;

// Knows the type, range and fallback of the preferences it lists and mends a store that breaks
// them. build_table writes the fixed entries, then those made for the levels; table builds the
// list once and find indexes it by key. check looks up what the store holds, leaves good values
// and keys without an entry alone, and replaces the rest.
Range switch_key(std::string key, int fallback) {
    return {std::move(key), false, 0, 1, static_cast<double>(fallback)};
}

std::vector<Range> build_table() {
    const double languages = engine::Languages::max_number;
    // The fields in order: key, whether it is a float, low, high, fallback and, given for
    // frame_cap, whether 0 is allowed besides the range.
    std::vector<Range> t = {
        switch_key(keys::sound_enabled, 1),
        switch_key(keys::music_enabled, 1),
        switch_key(keys::SHADOW_ENABLED, 1),
        switch_key(keys::SUN_LIGHT_ROTATE, 0),
        switch_key(keys::AutoFireGet, 1),
        switch_key(keys::fullscreen, 0),
        switch_key(keys::rumble_enabled, 1),
        {keys::difficulty, false, 0, kDifficultyCount - 1, 1},
        switch_key(keys::safe_colours, 0),
        {keys::camera_shake, false, 0, 2, 2},
        switch_key(keys::soft_flashes, 0),
        switch_key(keys::toggle_fire, 0),
        {keys::AudioGlobalVolume, true, 0, 1, 0.7},
        {keys::AudioMenuMusicVolume, true, 0, 1, 0.7},
        {keys::control_type, false, 1, 2, 1},
        {keys::first_hints, false, 0, 15, 0},  // four lessons, a bit each
        {keys::ScreenResolution, false, 0, 10, 10},
        {keys::ui_size, false, 80, 150, 100},
        {keys::frame_cap, false, 10, 1000, 0, true},
        // Any number a language file may take: a choice whose file is
        // missing is kept and shown in English until the file is back.
        {keys::PEREVOD_TEXT, false, 0, languages, 0},
        {keys::Perevods, false, 0, languages, 0},
        switch_key(keys::LOCATION_WINTER, 1),
        switch_key(keys::LOCATION_DESERT, 1),
        // The stored count of lost tanks runs 1, 2, 3 and back.
        {keys::ReShow, false, 0, 3, 0},
        // Any value here means the menu has set the store up once; 0 would
        // have it reset every level lock and star.
        switch_key(keys::NewGame, 1),
        switch_key(keys::New_Game1, 0),
        switch_key(keys::GDPR_SDK, 0),
        switch_key(keys::Show_menu_gdpr, 1),
        switch_key(keys::PPmenuStartNewGame, 1),
    };
    for (int n = 1; n <= Locations::levels_each; ++n) {
        // Level 1 of each location falls back to 0 and the others to 1, so a damaged value does
        // not open a later level.
        const int lock = n == 1 ? 0 : 1;
        t.push_back(switch_key(keys::forest_level(n), lock));
        t.push_back(switch_key(keys::winter_level(n), lock));
        t.push_back(switch_key(keys::desert_level(n), lock));
    }
    for (int location = 0; location < Locations::count; ++location)
        for (int n = 1; n <= Locations::levels_each; ++n) {
            const std::string scene = Locations::scene(location, n);
            // Each scene gets a star and a time entry per difficulty, for one player and for two:
            // forest_07 gives stars_forest_07 and stars_coop_forest_07 among others.
            for (const std::string& kept : {scene, keys::coop_record(scene)})
                for (int d = 0; d < kDifficultyCount; ++d) {
                    const auto diff = static_cast<Difficulty>(d);
                    t.push_back(
                        {keys::level_stars(kept, diff), false, 0, LevelRecord::max_stars, 0});
                    t.push_back({keys::level_best_time(kept, diff), true, 0,
                                 LevelRecord::longest_seconds, 0});
                }
        }
    return t;
}

std::string number(double v) {
    char buf[32];
    // The 1e15 limit keeps %.0f within the 32 characters of buf, as a large float can run to 39
    // digits. 100 prints as 100, a stored float 0.7 as 0.699999988.
    const bool whole = std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v);
    std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.9g", v);
    return buf;
}

}  // namespace

bool PrefRanges::Range::holds(double value) const {
    if (!std::isfinite(value)) return false;
    // frame_cap takes 0 or 10..1000, so 0 holds here though it lies below low, while 5 does not.
    if (zero_too && value == 0.0) return true;
    return value >= low && value <= high;
}

std::string PrefRanges::Range::describe() const {
    return (zero_too ? "0 or " : "") + number(low) + ".." + number(high);
}

const std::vector<PrefRanges::Range>& PrefRanges::table() {
    static const std::vector<Range> t = build_table();
    return t;
}

const PrefRanges::Range* PrefRanges::find(std::string_view key) {
    // The map points into the vector of table(), which must not change once built or the pointers
    // would dangle. std::less<> lets a string_view be looked up without making a string.
    static const std::map<std::string, const Range*, std::less<>> by_key = [] {
        std::map<std::string, const Range*, std::less<>> m;
        for (const Range& r : table()) m.emplace(r.key, &r);
        return m;
    }();
    auto it = by_key.find(key);
    return it == by_key.end() ? nullptr : it->second;
}

int PrefRanges::check(engine::PrefStore& store) {
    int replaced = 0;
    for (const auto& [key, value] : store.entries()) {
        const Range* r = find(key);
        if (!r) continue;
        const bool stored_float = std::holds_alternative<float>(value);
        const double v = stored_float ? static_cast<double>(std::get<float>(value))
                                      : static_cast<double>(std::get<int>(value));
        // Both value and type must fit: 1.0 stored for fullscreen is in range but a float where an
        // int belongs, so it goes on to the warning and becomes 0.
        if (r->holds(v) && stored_float == r->is_float) continue;
        // An int in range for a float key keeps its value and only changes type, so it is neither
        // logged nor counted.
        if (r->holds(v) && r->is_float) {
            store.set_float(key, static_cast<float>(v));  // "int volume 1" meant 1.0
            continue;
        }
        const char* type = r->is_float ? "a number " : "a whole number ";
        engine::log_warning(engine::str(
            "preference ", key, " = ", number(v), stored_float && !r->is_float ? " (a float)" : "",
            ": expected ", type, r->describe(), "; using ", number(r->fallback)));
        // The setter has to match the entry's type, or the next check would find the wrong type
        // again.
        if (r->is_float)
            store.set_float(key, static_cast<float>(r->fallback));
        else
            store.set_int(key, static_cast<int>(r->fallback));
        ++replaced;
    }
    return replaced;
}

}  // namespace treadfire
