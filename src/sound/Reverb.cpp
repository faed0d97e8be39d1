// SPDX-License-Identifier: MIT
#include "sound/Reverb.hpp"

#include <algorithm>

namespace treadfire::sound {
namespace {

// Mutually prime lengths (samples at 44.1 kHz) so the echoes do not line up.
constexpr std::array<int, 4> comb_lengths = {1116, 1188, 1277, 1356};
constexpr std::array<int, 2> allpass_lengths = {556, 441};
// Added to each right-side length, so 1116 on the left pairs with 1139 on the right.
constexpr int stereo_spread = 23;

// At least one sample, since comb() and allpass() read buf[pos] before they wrap. At 22050 Hz,
// 1116 becomes 558.
std::size_t scaled(int length, int rate) {
    return static_cast<std::size_t>(std::max(1, length * rate / 44100));
}

}  // namespace

// Feedback spans 0.7 to 0.98, so it stays below one and the tail dies away; room 0.7 gives 0.896.
Reverb::Reverb(float room, float damping, int sample_rate)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damp_(0.05f + 0.5f * std::clamp(damping, 0.0f, 1.0f)) {
    for (std::size_t i = 0; i < comb_lengths.size(); ++i) {
        comb_l_[i].buf.assign(scaled(comb_lengths[i], sample_rate), 0.0f);
        comb_r_[i].buf.assign(scaled(comb_lengths[i] + stereo_spread, sample_rate), 0.0f);
    }
    for (std::size_t i = 0; i < allpass_lengths.size(); ++i) {
        ap_l_[i].buf.assign(scaled(allpass_lengths[i], sample_rate), 0.0f);
        ap_r_[i].buf.assign(scaled(allpass_lengths[i] + stereo_spread, sample_rate), 0.0f);
    }
}

// The slot is read before it is overwritten, so the delay is the buffer's full length. `store` is
// a low-pass inside the loop: each trip round loses more treble.
float Reverb::comb(Comb& c, float in, float feedback, float damp) {
    const float out = c.buf[c.pos];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.buf[c.pos] = in + c.store * feedback;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return out;
}

float Reverb::allpass(AllPass& a, float in) {
    const float delayed = a.buf[a.pos];
    const float out = delayed - in;
    a.buf[a.pos] = in + delayed * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return out;
}

void Reverb::process(float in, float& left, float& right) {
    // Four combs are summed per side, so each gets a quarter.
    const float x = in * 0.25f;
    float l = 0.0f, r = 0.0f;
    for (std::size_t i = 0; i < comb_l_.size(); ++i) {
        l += comb(comb_l_[i], x, feedback_, damp_);
        r += comb(comb_r_[i], x, feedback_, damp_);
    }
    // In series, unlike the combs, which all share x.
    for (std::size_t i = 0; i < ap_l_.size(); ++i) {
        l = allpass(ap_l_[i], l);
        r = allpass(ap_r_[i], r);
    }
    left = l;
    right = r;
}

}  // namespace treadfire::sound
