// SPDX-License-Identifier: MIT
#pragma once
// A sound in memory: interleaved 16-bit PCM, mono or stereo, any length.
// Clips are made by code (procedural sound) and shared: every source and
// voice that plays one holds a shared_ptr, and the device keeps one buffer
// per clip however many sources use it.
//
// A clip may also be made before its sound (music rendered in the
// background): it has its name, format and length at once, and its samples
// arrive later, from any thread, through fill(). Until then ready() is false
// and samples() is empty; AudioSystem lets such a clip wait at its start
// where it would be heard, and keeps time by its length where it would not.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int min_sample_rate = 1000;
    static constexpr int max_sample_rate = 192000;

    // Interleaved samples (left, right, left, ... for stereo). `channels` is
    // 1 or 2, `sample_rate` in Hz within [min_sample_rate, max_sample_rate],
    // and the sample count a whole number of frames. Bad input gives null and
    // one error line naming the clip and the fault.
    static AudioClipPtr from_int16(std::string name, std::vector<std::int16_t> samples,
                                   int channels, int sample_rate);
    // Floats in [-1, 1]; values outside are clipped and NaN reads as silence.
    static AudioClipPtr from_float(std::string name, std::span<const float> samples, int channels,
                                   int sample_rate);
    // The 16-bit samples from_float makes of `samples`.
    static std::vector<std::int16_t> to_int16(std::span<const float> samples);
    // A clip of `frames` frames whose samples come later (fill). Same checks
    // as from_int16.
    static std::shared_ptr<AudioClip> to_come(std::string name, std::size_t frames, int channels,
                                              int sample_rate);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Gives a clip made by to_come its samples: exactly frames() * channels()
    // of them, once. Safe from any thread; false (and nothing changes) when
    // the count is wrong or the clip has its samples already.
    bool fill(std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    // Samples per channel (known before the samples arrive).
    std::size_t frames() const { return frames_; }
    // Seconds of sound at pitch 1.
    double length() const { return static_cast<double>(frames_) / sample_rate_; }
    // The samples are there (always, except for a clip still to come).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // The samples; empty while not ready().
    const std::vector<std::int16_t>& samples() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, std::size_t frames, int channels,
              int sample_rate, bool ready)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          frames_(frames),
          channels_(channels),
          sample_rate_(sample_rate),
          ready_(ready) {}

    std::string name_;
    std::vector<std::int16_t> samples_;  // written once, before ready_ turns true
    std::size_t frames_;
    int channels_;
    int sample_rate_;
    std::atomic<bool> ready_;
    std::mutex fill_mutex_;
};

}  // namespace engine
