// SPDX-License-Identifier: MIT
#pragma once
// Cheap stand-ins for libm calls in per-sample loops, where the exact curve
// does not matter but the cost of millions of calls does.
#include <algorithm>

namespace treadfire::sound {

// Rational approximation of tanh: within 2% of it, exactly 1 at |x| >= 3,
// smooth and odd, so it saturates without harsh edges.
inline float fast_tanh(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// sin(2 pi * cycles) for any `cycles`; within 4e-6 of the real thing
// (about -108 dB), several times cheaper than std::sin.
inline float fast_sin_cycles(float cycles) {
    float u = cycles - static_cast<float>(static_cast<int>(cycles));  // (-1, 1)
    if (u < 0.0f) u += 1.0f;                                          // [0, 1)
    // Fold into a quarter wave around zero: sin is odd about 0.5 and
    // symmetric about 0.25 and 0.75.
    u = 0.5f - u;  // sin(2 pi t) = sin(2 pi (0.5 - t)), now in (-0.5, 0.5]
    if (u > 0.25f) u = 0.5f - u;
    if (u < -0.25f) u = -0.5f - u;
    const float x = u * 6.28318530718f;
    const float x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f +
                                                                        x2 * (1.0f / 362880.0f)))));
}

}  // namespace treadfire::sound
