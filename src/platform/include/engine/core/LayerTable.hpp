// SPDX-License-Identifier: MIT
#pragma once
// Names of the 32 physics layers and which pairs of them meet. The engine
// names its own layers (see Layers); the game names the others and gives each
// the set of layers it meets, as a physics library leaves object layers and
// their pair filter to the application. A layer given no row meets every
// layer, so an empty table lets everything collide.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int count = 32;
    static constexpr std::uint32_t all = 0xffffffffu;
    // The mask bit of a layer (0..31).
    static constexpr std::uint32_t bit(int layer) { return 1u << layer; }

    // The engine's names, every pair meeting.
    LayerTable();

    // Names a layer (0..31; others are ignored) and sets the layers it meets,
    // one bit per layer. The name is what set_layer(name) and mask() look up.
    void add(int layer, std::string_view name, std::uint32_t meets = all);

    // Name of a layer ("" for an unnamed one or one out of range).
    std::string_view name(int layer) const;
    // Layer by name, or -1.
    int by_name(std::string_view name) const;
    // Bit mask of the named layers; unknown names add nothing.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;

    // The layers `layer` meets: its row, `all` for a layer given none, 0 out of range.
    std::uint32_t meets(int layer) const;
    // True when each of the two rows holds the other layer, the test the
    // broadphase makes too; a game that fills its rows symmetrically never
    // sees the difference.
    bool collides(int a, int b) const;

private:
    std::array<std::string, count> names_;
    std::array<std::uint32_t, count> meets_;
};

}  // namespace engine
