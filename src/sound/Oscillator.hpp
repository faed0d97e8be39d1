// SPDX-License-Identifier: MIT
#pragma once
// A phase-accumulating oscillator. Square and saw are band-limited with
// polyBLEP so high notes stay clean instead of fizzing with aliases.
#include <cmath>

#include "sound/FastMath.hpp"

namespace treadfire::sound {

namespace detail {

// Smooths the jump of a discontinuity at phase 0 over one sample each side.
inline float poly_blep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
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

}  // namespace detail

enum class Wave { Sine, Square, Saw, Triangle };

class Oscillator {
public:
    // duty: fraction of the period the square spends high, in (0, 1).
    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f, int sample_rate = 44100);

    void set_wave(Wave w) { wave_ = w; }
    void set_duty(float duty);
    // Frequency in Hz; may change every sample (sweeps, vibrato).
    void set_frequency(float hz);
    // Phase in cycles, [0, 1).
    void set_phase(float p) { phase_ = p - static_cast<float>(static_cast<int>(p)); }
    float phase() const { return phase_; }

    // The next sample in [-1, 1], then advances the phase.
    float next();

private:
    Wave wave_;
    float duty_;
    int rate_;
    float phase_ = 0.0f;
    float inc_ = 0.0f;
};

inline float Oscillator::next() {
    const float t = phase_;
    const float dt = std::fabs(inc_);
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = fast_sin_cycles(t);
            break;
        case Wave::Saw:
            out = 2.0f * t - 1.0f - detail::poly_blep(t, dt);
            break;
        case Wave::Square: {
            out = t < duty_ ? 1.0f : -1.0f;
            out += detail::poly_blep(t, dt);
            float t2 = t - duty_;
            if (t2 < 0.0f) t2 += 1.0f;
            out -= detail::poly_blep(t2, dt);
            break;
        }
        case Wave::Triangle:
            out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
            break;
    }
    // Frequencies stay below the sample rate, so one wrap is enough (and
    // avoids a floor() call per sample).
    phase_ += inc_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    if (phase_ < 0.0f) phase_ += 1.0f;
    return out;
}

}  // namespace treadfire::sound
