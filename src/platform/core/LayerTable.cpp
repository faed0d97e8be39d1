// SPDX-License-Identifier: MIT
#include "engine/core/LayerTable.hpp"

#include "engine/core/Layers.hpp"

namespace engine {

namespace {
// Maps layer numbers to names and to bit masks of the layers they meet. Out-of-range layers are
// ignored or give an empty result, so callers may pass unchecked numbers.
bool in_range(int layer) {
    return layer >= 0 && layer < LayerTable::count;
}
}  // namespace

LayerTable::LayerTable() {
    // Until add() narrows it, a layer meets every other.
    meets_.fill(all);
    names_[Layers::Default] = "Default";
    names_[Layers::TransparentFX] = "TransparentFX";
    names_[Layers::IgnoreRaycast] = "Ignore Raycast";
    names_[Layers::Water] = "Water";
    names_[Layers::UI] = "UI";
}

void LayerTable::add(int layer, std::string_view name, std::uint32_t meets) {
    if (!in_range(layer)) return;
    names_[static_cast<std::size_t>(layer)] = name;
    meets_[static_cast<std::size_t>(layer)] = meets;
}

std::string_view LayerTable::name(int layer) const {
    if (!in_range(layer)) return {};
    return names_[static_cast<std::size_t>(layer)];
}

int LayerTable::by_name(std::string_view n) const {
    // An empty name would otherwise match the first layer that has no name.
    if (n.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (names_[static_cast<std::size_t>(i)] == n) return i;
    return -1;
}

std::uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = by_name(n);
        // Unknown names add no bit, so a list of nothing but unknown names gives 0.
        if (l >= 0) m |= bit(l);
    }
    return m;
}

std::uint32_t LayerTable::meets(int layer) const {
    if (!in_range(layer)) return 0;
    return meets_[static_cast<std::size_t>(layer)];
}

bool LayerTable::collides(int a, int b) const {
    if (!in_range(a) || !in_range(b)) return false;
    // Both sides must agree: if a's mask has b's bit but b's mask lacks a's, the result is false.
    // Narrowing one layer's mask is therefore enough to stop a pair.
    return (meets(a) & bit(b)) && (meets(b) & bit(a));
}

}  // namespace engine
