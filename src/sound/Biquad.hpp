// SPDX-License-Identifier: MIT
#pragma once
// Second-order filter (the usual cookbook designs). Cutoff in Hz, clamped
// below Nyquist; q of about 0.707 is flat, higher rings at the cutoff.
namespace treadfire::sound {

enum class FilterMode { LowPass, HighPass, BandPass };

class Biquad {
public:
    explicit Biquad(FilterMode mode = FilterMode::LowPass, float cutoff = 1000.0f, float q = 0.707f,
                    int sample_rate = 44100);

    // Recomputes the coefficients; cheap enough to call every few samples
    // for sweeps, the filter state is kept.
    void set(FilterMode mode, float cutoff, float q);
    void set_cutoff(float cutoff) { set(mode_, cutoff, q_); }
    float process(float x);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    FilterMode mode_;
    float q_;
    int rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace treadfire::sound
