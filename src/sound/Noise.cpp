// SPDX-License-Identifier: MIT
#include "sound/Noise.hpp"

namespace treadfire::sound {

float Noise::brown() {
    brown_ = brown_ * 0.995f + white() * 0.1f;
    return brown_ * 0.7f;
}

float Noise::pink() {
    // Three-pole approximation: good enough for hiss and wind.
    const float w = white();
    p0_ = 0.99765f * p0_ + w * 0.0990460f;
    p1_ = 0.96300f * p1_ + w * 0.2965164f;
    p2_ = 0.57000f * p2_ + w * 1.0526913f;
    return (p0_ + p1_ + p2_ + w * 0.1848f) * 0.25f;
}

}  // namespace treadfire::sound
