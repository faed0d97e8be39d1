// SPDX-License-Identifier: MIT
#pragma once
// Seeded noise source. Its own small generator (xorshift64*) rather than the
// standard distributions, so the same seed gives the same sound on every
// compiler and standard library.
#include <cstdint>

namespace treadfire::sound {

class Noise {
public:
    explicit Noise(std::uint64_t seed = 1) { this->seed(seed); }
    void seed(std::uint64_t s) { state_ = s * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

    std::uint32_t next_u32() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // In [0, 1).
    float uniform() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f); }
    // In [a, b).
    float range(float a, float b) { return a + (b - a) * uniform(); }
    // White noise in [-1, 1).
    float white() { return uniform() * 2.0f - 1.0f; }
    // Brown noise (leaky integrated white), roughly in [-1, 1]; rumbles.
    float brown();
    // Pink noise (-3 dB per octave), roughly in [-1, 1]; softer than white.
    float pink();

private:
    std::uint64_t state_ = 1;
    float brown_ = 0.0f;
    float p0_ = 0, p1_ = 0, p2_ = 0;
};

}  // namespace treadfire::sound
