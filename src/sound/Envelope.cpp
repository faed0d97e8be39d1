// SPDX-License-Identifier: MIT
#include "sound/Envelope.hpp"

#include <algorithm>
#include <cmath>

namespace treadfire::sound {
namespace {

// Per-sample factor that shrinks a distance to 1/1000 (-60 dB) over `seconds`.
float fall_coef(float seconds, int rate) {
    const float n = std::max(1.0f, seconds * static_cast<float>(rate));
    return std::exp(std::log(0.001f) / n);
}

}  // namespace

Envelope::Envelope(Adsr adsr, int sample_rate) : adsr_(adsr), rate_(sample_rate) {
    adsr_.sustain = std::clamp(adsr_.sustain, 0.0f, 1.0f);
    attack_step_ = 1.0f / std::max(1.0f, adsr_.attack * static_cast<float>(rate_));
    decay_coef_ = fall_coef(adsr_.decay, rate_);
    release_coef_ = fall_coef(adsr_.release, rate_);
    // A small linear part under the exponential so the release reaches zero
    // in the set time instead of creeping towards it forever.
    release_step_ = 0.01f / std::max(1.0f, adsr_.release * static_cast<float>(rate_));
}

void Envelope::gate_on() {
    stage_ = Stage::Attack;
}

void Envelope::gate_off() {
    if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

}  // namespace treadfire::sound
