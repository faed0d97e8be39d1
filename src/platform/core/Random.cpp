// SPDX-License-Identifier: MIT
#include "engine/core/Random.hpp"

#include <cmath>

namespace engine {

// Draws ints from a up to but not including b, floats with both ends included, and sphere points
// built from those floats, all from one engine.
int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
    return static_cast<int>(d(engine_));
}

float Random::range(float a, float b) {
    if (a == b) return a;
    // Draw on a closed grid so both ends can come up.
    constexpr std::uint64_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint64_t> d(0, steps);
    double t = static_cast<double>(d(engine_)) / static_cast<double>(steps);
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

glm::vec3 Random::on_unit_sphere() {
    float z = range(-1.0f, 1.0f);
    float phi = range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

glm::vec3 Random::inside_unit_sphere() {
    // The cube root spreads points evenly by volume: half of them lie beyond radius 0.794, the
    // cube root of 0.5.
    return on_unit_sphere() * std::cbrt(range(0.0f, 1.0f));
}

}  // namespace engine
