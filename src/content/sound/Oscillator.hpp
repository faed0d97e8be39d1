#pragma once
// A phase-accumulating oscillator. Square and saw are band-limited with
// polyBLEP so high notes stay clean instead of fizzing with aliases.
namespace treadfire::sound {

enum class Wave { Sine, Square, Saw, Triangle };

class Oscillator {
public:
    // duty: fraction of the period the square spends high, in (0, 1).
    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f, int sample_rate = 44100);

    void set_wave(Wave w) { wave_ = w; }
    void set_duty(float duty);
    // Frequency in Hz; may change every sample (sweeps, vibrato).
    void set_frequency(float hz) { inc_ = hz / static_cast<float>(rate_); }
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

}  // namespace treadfire::sound
