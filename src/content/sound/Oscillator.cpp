/*
 * Turns a running phase into samples of one of four waveforms, one per call of next(). The step
 * per sample comes from set_frequency(); until that is called it is zero and the phase stands
 * still. The same step sets how wide the jumps of square and saw are smoothed.
 */
#include "content/sound/Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace treadfire::sound {
namespace {

// Smooths the jump of a discontinuity at phase 0 over one sample each side.
float poly_blep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    // Just after the wrap the result climbs from -1 to 0, just before it from 0 to 1, so
    // subtracting it brings a saw to 0 at the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Wave wave, float duty, int sample_rate)
    : wave_(wave), duty_(0.5f), rate_(sample_rate > 0 ? sample_rate : 44100) {
    set_duty(duty);
}

void Oscillator::set_duty(float duty) {
    duty_ = std::clamp(duty, 0.02f, 0.98f);
}

float Oscillator::next() {
    const float t = phase_;
    const float dt = std::fabs(inc_);
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0f * std::numbers::pi_v<float> * t);
            break;
        case Wave::Saw:
            out = 2.0f * t - 1.0f - poly_blep(t, dt);
            break;
        case Wave::Square: {
            out = t < duty_ ? 1.0f : -1.0f;
            out += poly_blep(t, dt);
            float t2 = t - duty_;
            if (t2 < 0.0f) t2 += 1.0f;
            out -= poly_blep(t2, dt);
            break;
        }
        case Wave::Triangle:
            out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
            break;
    }
    phase_ += inc_;
    if (phase_ >= 1.0f) phase_ -= std::floor(phase_);
    // A negative step ends here: -0.25 has floor -1 and becomes 0.75.
    if (phase_ < 0.0f) phase_ -= std::floor(phase_);
    return out;
}

}  // namespace treadfire::sound
