/*
 * Produces a gain curve one sample at a time. The constructor turns the times in seconds into
 * per-sample steps and factors, the gate calls only switch the stage, and next() moves the level
 * and passes from stage to stage by itself. It must be called once per output sample for the times
 * to hold.
 */
#include "content/sound/Envelope.hpp"

#include <algorithm>
#include <cmath>

namespace treadfire::sound {
namespace {

// Per-sample factor that shrinks a distance to 1/1000 (-60 dB) over `seconds`.
float fall_coef(float seconds, int rate) {
    // At least one sample, so a zero time does not divide by zero. For 0.1 s at 44100 Hz, n is
    // 4410 and the factor about 0.9984.
    const float n = std::max(1.0f, seconds * static_cast<float>(rate));
    return std::exp(std::log(0.001f) / n);
}

}  // namespace

Envelope::Envelope(Adsr adsr, int sample_rate) : adsr_(adsr), rate_(sample_rate) {
    adsr_.sustain = std::clamp(adsr_.sustain, 0.0f, 1.0f);
    // A linear rise: 0.01 s at 44100 Hz gives steps of 1/441.
    attack_step_ = 1.0f / std::max(1.0f, adsr_.attack * static_cast<float>(rate_));
    decay_coef_ = fall_coef(adsr_.decay, rate_);
    release_coef_ = fall_coef(adsr_.release, rate_);
    // A small linear part under the exponential so the release reaches zero
    // in the set time instead of creeping towards it forever.
    release_step_ = 0.001f / std::max(1.0f, adsr_.release * static_cast<float>(rate_));
}

// The level is kept, so a note struck again during its release rises from where it is, without a
// jump.
void Envelope::gate_on() {
    stage_ = Stage::Attack;
}

// Release can begin from any sounding stage, even mid-attack, and falls from the level reached; an
// idle envelope stays idle.
void Envelope::gate_off() {
    if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

float Envelope::next() {
    switch (stage_) {
        case Stage::Idle:
            level_ = 0.0f;
            break;
        case Stage::Attack:
            level_ += attack_step_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level_ = adsr_.sustain + (level_ - adsr_.sustain) * decay_coef_;
            // The exponential only approaches the sustain level, so the last bit is snapped. With
            // a sustain of 0 the envelope goes idle here without waiting for gate_off.
            if (level_ - adsr_.sustain < 1e-4f) {
                level_ = adsr_.sustain;
                stage_ = adsr_.sustain > 0.0f ? Stage::Sustain : Stage::Idle;
            }
            break;
        case Stage::Sustain:
            level_ = adsr_.sustain;
            break;
        case Stage::Release:
            level_ = level_ * release_coef_ - release_step_;
            // The linear step can carry the level below zero, hence the clamp.
            if (level_ <= 0.0f) {
                level_ = 0.0f;
                stage_ = Stage::Idle;
            }
            break;
    }
    return level_;
}

}  // namespace treadfire::sound
