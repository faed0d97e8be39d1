// SPDX-License-Identifier: MIT
#include "sound/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/FastMath.hpp"
#include "sound/OnePole.hpp"

namespace treadfire::sound {

// Sums scaled mono layers into one interleaved float buffer, then finishes a whole buffer in
// place. The constructor fixes the length and fills it with silence; adding only accumulates,
// without clamping, so overlapping layers can pass 1 until a later pass scales them. The finishing
// passes are static and keep nothing between calls, so their order is up to the caller.
Mixer::Mixer(std::size_t frames, int channels, int sample_rate) {
    buffer_.channels = channels == 1 ? 1 : 2;
    buffer_.sample_rate = sample_rate;
    buffer_.samples.assign(frames * static_cast<std::size_t>(buffer_.channels), 0.0f);
}

void Mixer::add(std::span<const float> mono, std::size_t at, float gain, float pan) {
    const std::size_t total = frames();
    if (at >= total) return;
    const std::size_t n = std::min(mono.size(), total - at);
    float* out = buffer_.samples.data();
    if (buffer_.channels == 1) {
        for (std::size_t i = 0; i < n; ++i) out[at + i] += mono[i] * gain;
        return;
    }
    // Maps pan -1..1 to an angle of 0..pi/2. At pan 0 cosine and sine are both about 0.707, and
    // the sqrt2 factor brings each side back to gain; at pan 1 the right side gets about 1.41
    // times gain.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // Constant power: centre sits at -3 dB per side.
    const float gl = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float gr = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
    float* p = out + at * 2;
    for (std::size_t i = 0; i < n; ++i) {
        p[2 * i] += mono[i] * gl;
        p[2 * i + 1] += mono[i] * gr;
    }
}

void Mixer::add_frame(std::size_t frame, float left, float right) {
    if (frame >= frames()) return;
    if (buffer_.channels == 1) {
        // Halved, so a frame equal on both sides keeps its level in mono.
        buffer_.samples[frame] += 0.5f * (left + right);
    } else {
        buffer_.samples[frame * 2] += left;
        buffer_.samples[frame * 2 + 1] += right;
    }
}

void Mixer::remove_dc(PcmBuffer& pcm) {
    const int ch = std::max(1, pcm.channels);
    for (int c = 0; c < ch; ++c) {
        // The filter carries state from sample to sample, so each channel needs its own.
        OnePole dc(15.0f, pcm.sample_rate);
        for (std::size_t i = static_cast<std::size_t>(c); i < pcm.samples.size();
             i += static_cast<std::size_t>(ch))
            pcm.samples[i] = dc.highpass(pcm.samples[i]);
    }
}

void Mixer::saturate(PcmBuffer& pcm, float drive) {
    if (drive <= 0.0f) return;
    // Scales the curve so that an input of 1 comes out as 1 again.
    const float norm = 1.0f / fast_tanh(drive);
    for (float& s : pcm.samples) s = fast_tanh(s * drive) * norm;
}

void Mixer::normalise(PcmBuffer& pcm, float peak) {
    const float p = pcm.peak();
    // Near silence the gain would be enormous, or a division by zero.
    if (p < 1e-9f) return;
    const float g = peak / p;
    for (float& s : pcm.samples) s *= g;
}

void Mixer::fade(PcmBuffer& pcm, float in_seconds, float out_seconds) {
    const std::size_t frames = pcm.frames();
    const auto ch = static_cast<std::size_t>(std::max(1, pcm.channels));
    if (frames == 0) return;
    auto ramp = [&](std::size_t n, bool at_end) {
        // The callers add 1, so even a fade of 0 seconds zeroes the outermost frame. With n = 3
        // the gains are 0, 0.5 and 1.
        n = std::clamp<std::size_t>(n, 1, frames);
        for (std::size_t i = 0; i < n; ++i) {
            // 0 at the outer edge, 1 at the inner edge.
            const float x = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
            const std::size_t f = at_end ? frames - 1 - i : i;
            for (std::size_t c = 0; c < ch; ++c) pcm.samples[f * ch + c] *= g;
        }
    };
    ramp(static_cast<std::size_t>(in_seconds * static_cast<float>(pcm.sample_rate)) + 1, false);
    ramp(static_cast<std::size_t>(out_seconds * static_cast<float>(pcm.sample_rate)) + 1, true);
}

void Mixer::trim_tail(PcmBuffer& pcm, float threshold, float keep_seconds) {
    const auto ch = static_cast<std::size_t>(std::max(1, pcm.channels));
    std::size_t last = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        if (std::fabs(pcm.samples[i]) >= threshold) last = i / ch;
    // Counted in frames: in stereo a last loud sample at index 7 gives frame 3.
    const std::size_t keep =
        last + static_cast<std::size_t>(keep_seconds * static_cast<float>(pcm.sample_rate));
    if (keep < pcm.frames()) pcm.samples.resize(keep * ch);
}

}  // namespace treadfire::sound
