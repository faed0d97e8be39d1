// SPDX-License-Identifier: MIT
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Makes 16-bit mono or stereo clips, either complete or with samples that arrive later. The
// factories check the format first and return null after logging a fault; from_float converts its
// input and goes on through from_int16. A clip from to_come knows its frame count from the start,
// while samples() stays empty until fill has stored a matching set, which works once. The ready_
// flag marks that hand-over.
bool check_format(const std::string& name, std::size_t samples, int channels, int sample_rate) {
    const char* fault = nullptr;
    std::string detail;
    // Channels are tested first, so the modulo further down the chain cannot divide by zero.
    if (channels != 1 && channels != 2) {
        fault = "channels must be 1 or 2";
        detail = std::to_string(channels);
    } else if (sample_rate < AudioClip::min_sample_rate ||
               sample_rate > AudioClip::max_sample_rate) {
        fault = "sample rate out of range";
        detail = str(sample_rate, " Hz, expected ", AudioClip::min_sample_rate, "..",
                     AudioClip::max_sample_rate);
    } else if (samples % static_cast<std::size_t>(channels) != 0) {
        fault = "sample count is not a whole number of stereo frames";
        detail = std::to_string(samples);
    }
    if (!fault) return true;
    log_error(str("audio clip \"", name, "\": ", fault, " (", detail, "); clip not made"));
    return false;
}

}  // namespace

AudioClipPtr AudioClip::from_int16(std::string name, std::vector<std::int16_t> samples,
                                   int channels, int sample_rate) {
    if (!check_format(name, samples.size(), channels, sample_rate)) return nullptr;
    // A frame holds one sample per channel: 88200 stereo samples are 44100 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    return AudioClipPtr(
        new AudioClip(std::move(name), std::move(samples), frames, channels, sample_rate, true));
}

AudioClipPtr AudioClip::from_float(std::string name, std::span<const float> samples, int channels,
                                   int sample_rate) {
    // Checked before converting, so a bad format costs no conversion; from_int16 then checks the
    // same values again.
    if (!check_format(name, samples.size(), channels, sample_rate)) return nullptr;
    return from_int16(std::move(name), to_int16(samples), channels, sample_rate);
}

std::vector<std::int16_t> AudioClip::to_int16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        // Must come before the clamp: fmin(1, NaN) is 1, so a NaN would otherwise turn into a
        // full-scale sample.
        if (std::isnan(s)) s = 0.0f;
        s = std::fmax(-1.0f, std::fmin(1.0f, s));
        // The scale is symmetric: 1 gives 32767 and -1 gives -32767, so -32768 is not produced.
        // 0.5 gives 16383.5, which rounds to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

std::shared_ptr<AudioClip> AudioClip::to_come(std::string name, std::size_t frames, int channels,
                                              int sample_rate) {
    // The product is a whole number of frames by construction, so this tests the channels and the
    // rate. The max keeps a negative channel count from turning into a huge unsigned number.
    if (!check_format(name, frames * static_cast<std::size_t>(std::max(channels, 1)), channels,
                      sample_rate))
        return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), {}, frames, channels, sample_rate, false));
}

bool AudioClip::fill(std::vector<std::int16_t> samples) {
    std::lock_guard lock(fill_mutex_);
    // A second fill or a wrong size is refused and leaves the clip as it was; 100 stereo frames
    // need exactly 200 samples. The lock lets only one of two simultaneous fills succeed.
    if (ready() || samples.size() != frames_ * static_cast<std::size_t>(channels_)) return false;
    samples_ = std::move(samples);
    // Set after the samples are in place and with release order, so a thread that reads the flag
    // with acquire order also sees the samples.
    ready_.store(true, std::memory_order_release);
    return true;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    // Static, so that the returned reference stays valid for a clip that is not ready.
    static const std::vector<std::int16_t> none;
    return ready() ? samples_ : none;
}

}  // namespace engine
