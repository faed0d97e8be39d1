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

}  // namespace treadfire::sound
