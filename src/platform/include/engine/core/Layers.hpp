// SPDX-License-Identifier: MIT
#pragma once
// The physics layers of this process: the engine's own layer numbers, and the
// LayerTable the game installs at start (names and which pairs meet). Until
// one is installed every layer meets every layer. Install the table before
// worlds place colliders: a placed collider keeps the row it was placed with.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/LayerTable.hpp"

namespace engine {

struct Layers {
    static constexpr int count = LayerTable::count;
    static constexpr std::uint32_t all = LayerTable::all;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // The installed table.
    static const LayerTable& table();
    // Replaces the installed table.
    static void install(LayerTable table);

    // Shorthands for the installed table's lookups.
    static std::string_view name(int layer) { return table().name(layer); }
    static int by_name(std::string_view name) { return table().by_name(name); }
    static std::uint32_t mask(std::initializer_list<std::string_view> names) {
        return table().mask(names);
    }
};

}  // namespace engine
