// SPDX-License-Identifier: MIT
#pragma once
// ADSR envelope, run sample by sample. Attack is a straight ramp (punchy);
// decay and release fall exponentially (natural) and end at exactly zero, so
// a released note never leaves a click behind.
namespace treadfire::sound {

struct Adsr {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds to fall (most of the way) to sustain
    float sustain = 0.7f;   // level 0..1 while held
    float release = 0.1f;   // seconds to fall to silence after the gate closes
};

class Envelope {
public:
    explicit Envelope(Adsr adsr = {}, int sample_rate = 44100);

    // Opens the gate (restarts the attack from the current level).
    void gate_on();
    // Closes the gate: release from the current level.
    void gate_off();
    // Next level in [0, 1].
    float next();
    bool done() const { return stage_ == Stage::Idle; }
    float level() const { return level_; }

    // Length in seconds of a note held for `gate` seconds, tail included.
    static float note_length(const Adsr& adsr, float gate) { return gate + adsr.release; }

private:
    enum class Stage { Idle, Attack, Decay, Sustain, Release };
    Adsr adsr_;
    int rate_;
    Stage stage_ = Stage::Idle;
    float level_ = 0.0f;
    float attack_step_ = 1.0f;
    float decay_coef_ = 0.0f;
    float release_coef_ = 0.0f;
    float release_step_ = 0.0f;
};

inline float Envelope::next() {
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
            if (level_ <= 0.0f) {
                level_ = 0.0f;
                stage_ = Stage::Idle;
            }
            break;
    }
    return level_;
}

}  // namespace treadfire::sound
