// SPDX-License-Identifier: MIT
#pragma once
// Sums mono layers into a mono or stereo buffer and finishes it: DC removal,
// gentle saturation, normalising, click-free fades.
#include <cstddef>
#include <span>

#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

class Mixer {
public:
    // channels: 1 or 2 (anything else is treated as 2).
    Mixer(std::size_t frames, int channels, int sample_rate = sound::sample_rate);

    // Adds `mono` from frame `at` on, scaled by `gain`, placed by `pan`
    // (-1 left .. 1 right, constant power; ignored for mono). Samples past the
    // end are dropped.
    void add(std::span<const float> mono, std::size_t at, float gain = 1.0f, float pan = 0.0f);
    // Adds one stereo frame (mono output sums both sides).
    void add_frame(std::size_t frame, float left, float right);

    std::size_t frames() const { return buffer_.frames(); }
    int channels() const { return buffer_.channels; }
    PcmBuffer& buffer() { return buffer_; }
    // Hands the buffer over; the mixer is empty afterwards.
    PcmBuffer take() { return std::move(buffer_); }

    // Removes a constant offset (one-pole high-pass at about 15 Hz).
    static void remove_dc(PcmBuffer& pcm);
    // tanh-style saturation: louder, rounder peaks, never past 1.
    static void saturate(PcmBuffer& pcm, float drive);
    // Scales so the largest sample is `peak` (silent input stays silent).
    static void normalise(PcmBuffer& pcm, float peak = 0.89f);
    // Raised-cosine fade in and out over the given seconds; the first and
    // last samples become exactly zero.
    static void fade(PcmBuffer& pcm, float in_seconds, float out_seconds);
    // Trims trailing samples quieter than `threshold`, keeping `keep_seconds`
    // after the last loud one (shorter effects, fewer bytes).
    static void trim_tail(PcmBuffer& pcm, float threshold, float keep_seconds);

private:
    PcmBuffer buffer_;
};

}  // namespace treadfire::sound
