#include "platform/core/Layers.hpp"

namespace engine {

namespace {
constexpr std::array<std::string_view, Layers::count> kNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "Player",
    "Enemy",
    "PlayerBullet",
    "EnemyBullet",
    "Bonus",
    "Ground",
    "Scenery",
    "Debris",
};
}

std::string_view Layers::name(int layer) {
    if (layer < 0 || layer >= count) return {};
    return kNames[static_cast<std::size_t>(layer)];
}

int Layers::by_name(std::string_view n) {
    if (n.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (kNames[static_cast<std::size_t>(i)] == n) return i;
    return -1;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = by_name(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace engine
