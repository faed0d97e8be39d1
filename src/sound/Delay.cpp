// SPDX-License-Identifier: MIT
#include "sound/Delay.hpp"

#include <algorithm>

namespace treadfire::sound {

Delay::Delay(float seconds, float feedback, float damping_hz, int sample_rate)
    : feedback_(std::clamp(feedback, 0.0f, 0.95f)),
      damp_l_(damping_hz, sample_rate),
      damp_r_(damping_hz, sample_rate) {
    const auto n =
        static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(sample_rate)));
    left_.assign(n, 0.0f);
    right_.assign(n, 0.0f);
}

void Delay::process(float in, float& left, float& right) {
    const float l = left_[pos_];
    const float r = right_[pos_];
    // Input enters on the left; the left repeat crosses to the right and back.
    left_[pos_] = in + damp_l_.lowpass(r) * feedback_;
    right_[pos_] = damp_r_.lowpass(l);
    pos_ = pos_ + 1 == left_.size() ? 0 : pos_ + 1;
    left = l;
    right = r;
}

}  // namespace treadfire::sound
