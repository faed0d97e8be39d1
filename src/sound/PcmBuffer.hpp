// SPDX-License-Identifier: MIT
#pragma once
// Raw sample data made by the synthesiser: interleaved floats in [-1, 1].
// Effects are mono, music is stereo; everything runs at 44100 Hz.
#include <cstddef>
#include <vector>

namespace treadfire::sound {

inline constexpr int sample_rate = 44100;

struct PcmBuffer {
    std::vector<float> samples;  // interleaved, frames() * channels values
    int channels = 1;
    int sample_rate = sound::sample_rate;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
    }
    // Largest absolute sample value.
    float peak() const;
};

}  // namespace treadfire::sound
