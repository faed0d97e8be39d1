// SPDX-License-Identifier: MIT
#include "sound/Oscillator.hpp"

#include <algorithm>
#include <cmath>

namespace treadfire::sound {

Oscillator::Oscillator(Wave wave, float duty, int sample_rate)
    : wave_(wave), duty_(0.5f), rate_(sample_rate > 0 ? sample_rate : 44100) {
    set_duty(duty);
}

void Oscillator::set_duty(float duty) {
    duty_ = std::clamp(duty, 0.02f, 0.98f);
}

void Oscillator::set_frequency(float hz) {
    // Keeps |increment| below one cycle a sample, which next() relies on.
    inc_ = std::clamp(hz / static_cast<float>(rate_), -0.49f, 0.49f);
}

}  // namespace treadfire::sound
