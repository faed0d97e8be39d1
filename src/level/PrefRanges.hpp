// SPDX-License-Identifier: MIT
#pragma once
// The values each preference key the game reads may hold, and the value a
// key takes when the store holds something else: a hand-edited or damaged
// file must not reach the readers (a render step of 2147483647 overflows
// the next press, a control type of 9 has no label). check() runs once,
// right after the store is loaded, before any scene reads a key.
//
// The defaults are the values a fresh start writes, with one exception
// noted in the table ("NewGame"), so that a bad value never wipes progress.
// Progress in range (level locks, stars, best times) is kept as it is.
// Bindings are checked by InputBindings::load, which knows the keys a
// player may bind.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefStore;
}

namespace treadfire {

class PrefRanges {
public:
    struct Range {
        std::string key;
        bool is_float = false;
        double low = 0.0, high = 0.0;
        double fallback = 0.0;
        bool zero_too = false;  // 0 is allowed below `low` (frame_cap: the display's rate)

        bool holds(double value) const;
        // "0..10", "0 or 10..1000"
        std::string describe() const;
    };

    // Every key the game reads, with its range and default.
    static const std::vector<Range>& table();
    static const Range* find(std::string_view key);

    // Each stored value of a listed key that is out of its range, or of the
    // other type, is logged once (key, value, range) and replaced by its
    // default in memory, so the next save writes it and every other key
    // stays as it is. An int under a float key is taken as that float.
    // Returns how many keys were replaced.
    static int check(engine::PrefStore& store);
};

}  // namespace treadfire
