// SPDX-License-Identifier: MIT
#include "sound/OnePole.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace treadfire::sound {

OnePole::OnePole(float cutoff, int sample_rate) : rate_(sample_rate > 0 ? sample_rate : 44100) {
    set_cutoff(cutoff);
}

void OnePole::set_cutoff(float hz) {
    // At 44100 the ceiling is 19845 Hz.
    const float f = std::clamp(hz, 1.0f, 0.45f * static_cast<float>(rate_));
    // The share of the gap to the input that lowpass() closes per sample: 1000 Hz at 44100 gives
    // about 0.133.
    coef_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * f / static_cast<float>(rate_));
}

}  // namespace treadfire::sound
