// SPDX-License-Identifier: MIT
#pragma once
// Echo: a ping-pong delay. Each repeat alternates sides and loses some top
// end, like a tape echo, so repeats sit behind the dry sound.
#include <vector>

#include "sound/OnePole.hpp"

namespace treadfire::sound {

class Delay {
public:
    // seconds: time between repeats (> 0); feedback: 0..0.95 share of each
    // repeat fed back; damping_hz: low-pass on the repeats.
    Delay(float seconds, float feedback, float damping_hz = 4000.0f, int sample_rate = 44100);

    // Feeds one input sample; writes the wet (echo only) output of each side.
    void process(float in, float& left, float& right);

private:
    std::vector<float> left_, right_;
    std::size_t pos_ = 0;
    float feedback_;
    OnePole damp_l_, damp_r_;
};

}  // namespace treadfire::sound
