// SPDX-License-Identifier: MIT
#pragma once
// The OpenAL Soft device behind AudioSystem: one context, a fixed pool of
// voices (AL sources) and one AL buffer per clip. Thin by design: which sound
// gets which voice is decided by AudioSystem. All calls on the main thread.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioDevice {
public:
    // What a voice plays with. `position` is relative to the listener in
    // OpenAL's axes (right-handed, -Z ahead); distances in world units.
    struct VoiceParams {
        float gain = 1.0f;
        float pitch = 1.0f;
        glm::vec3 position{0.0f};
        float min_distance = 1.0f;
        float max_distance = 500.0f;
        bool loop = false;
    };

    // The default device, or null with the reason in `error`.
    static std::unique_ptr<AudioDevice> open(int voices, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& name() const { return name_; }
    // "OpenAL VERSION, renderer NAME" of the context, for the log.
    std::string driver_info() const;
    int voice_count() const { return static_cast<int>(voices_.size()); }
    // Makes this device's context the current one (several worlds may exist).
    void make_current();
    void set_listener_gain(float gain);

    // Stops the voice and loads the clip into it at `offset` seconds; it
    // starts on play().
    void load(int voice, const AudioClipPtr& clip, double offset);
    void set_params(int voice, const VoiceParams& params);
    void play(int voice);
    void pause(int voice);
    void stop(int voice);
    // The voice has nothing left to play (stopped or never started).
    bool idle(int voice);

    // Frees the buffers of clips nobody holds any more.
    void sweep_buffers();
    std::size_t buffer_count() const { return buffers_.size(); }

private:
    AudioDevice() = default;
    unsigned buffer_for(const AudioClipPtr& clip);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string name_;
    std::vector<unsigned> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace engine
