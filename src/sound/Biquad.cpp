// SPDX-License-Identifier: MIT
#include "sound/Biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace treadfire::sound {

// Works out the filter coefficients that process applies to every sample. The constructor fixes
// the sample rate first because set reads it; later calls to set or set_cutoff replace only the
// coefficients, so a sweep carries on from the filter's past samples.
Biquad::Biquad(FilterMode mode, float cutoff, float q, int sample_rate)
    : mode_(mode), q_(q), rate_(sample_rate > 0 ? sample_rate : 44100) {
    set(mode, cutoff, q);
}

void Biquad::set(FilterMode mode, float cutoff, float q) {
    mode_ = mode;
    q_ = std::max(0.1f, q);
    const float nyquist = 0.5f * static_cast<float>(rate_);
    // At 44100 Hz the cutoff stays within 10 and 20947.5 Hz, short of Nyquist, where sin(w) and so
    // alpha would reach zero.
    const float f = std::clamp(cutoff, 10.0f, nyquist * 0.95f);
    const float w = 2.0f * std::numbers::pi_v<float> * f / static_cast<float>(rate_);
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q_);
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (mode_) {
        case FilterMode::LowPass:
            b0 = (1.0f - cw) * 0.5f;
            b1 = 1.0f - cw;
            b2 = b0;
            break;
        case FilterMode::HighPass:
            b0 = (1.0f + cw) * 0.5f;
            b1 = -(1.0f + cw);
            b2 = b0;
            break;
        case FilterMode::BandPass:
            // Peak gain 1 at the centre whatever q is.
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

}  // namespace treadfire::sound
