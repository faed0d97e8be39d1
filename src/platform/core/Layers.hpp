#pragma once
// The 32 named physics layers. Names are fixed; the collision matrix lives
// in physics/LayerMatrix.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

struct Layers {
    static constexpr int count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int PlayerBullet = 10;
    static constexpr int EnemyBullet = 11;
    static constexpr int Bonus = 12;
    static constexpr int Ground = 13;
    static constexpr int Scenery = 14;
    static constexpr int Debris = 15;

    // Name of a layer ("" for unnamed ones).
    static std::string_view name(int layer);
    // Layer index by name, or -1.
    static int by_name(std::string_view name);
    // Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t all = 0xffffffffu;
};

}  // namespace engine
