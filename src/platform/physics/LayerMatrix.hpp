#pragma once
// Which physics layers meet: the one collision table of the engine. Two
// colliders touch (contacts or trigger events) only when their layers meet.
// Queries do not use this table; they take a layer mask of their own.
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    // Bit mask of the layers that `layer` (0..31) meets; 0 for a layer out of range.
    static std::uint32_t mask(int layer);
    // True when layers a and b meet. The table is symmetric.
    static bool collides(int a, int b);
};

}  // namespace engine
