// SPDX-License-Identifier: MIT
#pragma once
// One-pole filter: a gentle 6 dB/octave slope. Used for tone shaping, DC
// removal and smoothing control signals.
namespace treadfire::sound {

class OnePole {
public:
    explicit OnePole(float cutoff = 1000.0f, int sample_rate = 44100);
    void set_cutoff(float hz);
    // Low-passed input.
    float lowpass(float x) {
        state_ += coef_ * (x - state_);
        return state_;
    }
    // Input minus its low-passed part.
    float highpass(float x) { return x - lowpass(x); }

private:
    int rate_;
    float coef_ = 1.0f;
    float state_ = 0.0f;
};

}  // namespace treadfire::sound
