#pragma once
// A sound in memory: interleaved 16-bit PCM, mono or stereo, any length.
// Clips are made by code (procedural sound) and shared: every source and
// voice that plays one holds a shared_ptr, and the device keeps one buffer
// per clip however many sources use it.
#include <cstdint>
#include <memory>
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

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    // Samples per channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds of sound at pitch 1.
    double length() const { return static_cast<double>(frames()) / sample_rate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          channels_(channels),
          sample_rate_(sample_rate) {}

    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sample_rate_;
};

}  // namespace engine
