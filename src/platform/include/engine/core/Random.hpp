// SPDX-License-Identifier: MIT
#pragma once
// Seedable random source. range(int a, int b) draws from [a, b) and never
// yields b (a when b <= a); range(float a, float b) includes both ends.
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    int range(int a, int b);
    float range(float a, float b);
    // In [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }
    glm::vec3 inside_unit_sphere();
    glm::vec3 on_unit_sphere();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
