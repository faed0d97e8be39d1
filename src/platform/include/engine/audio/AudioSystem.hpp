// SPDX-License-Identifier: MIT
#pragma once
// The listener and the voices: global volume and pause, the object the
// listener follows, clips played at a point, and the pool of device voices
// that playing sounds share.
//
// Frame points: begin_frame advances every playing sound by the frame's
// unscaled time (none while paused) and ends those whose clip has run out;
// end_frame, after the late-frame hooks (cameras have moved), places sources
// and the listener and hands voices to sounds.
//
// Output: with no device (headless, TREADFIRE_AUDIO=silent, or none could be
// opened) nothing touches OpenAL and every call keeps its state.
//
// A clip whose samples are still to come (AudioClip::to_come) plays from its
// start once they are there: with a device its sound waits at time 0 without
// a voice until then; with none it keeps time by the clip's length at once,
// since nothing would be heard anyway. A headless
// run opens the real device when TREADFIRE_AUDIO=device, so it can be
// recorded (ALSOFT_DRIVERS=wave); since its clock is simulated, such a run
// waits at shutdown (up to max_drain_seconds) for the voices still sounding.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Subsystem.hpp"

namespace engine {

class AudioDevice;
class AudioSource;
class GameObject;
class World;

enum class AudioOutput { Silent, Device };

class AudioSystem : public Subsystem {
public:
    static constexpr int default_voices = 32;
    static constexpr double max_drain_seconds = 10.0;

    // The output a run uses: a device for a window, silence headless;
    // TREADFIRE_AUDIO=device or =silent overrides both (other values are
    // refused with a warning).
    static AudioOutput choose_output(bool headless);

    AudioSystem(World& world, AudioOutput output, int voices = default_voices);
    ~AudioSystem() override;

    // ---- listener ----
    // Global volume 0..1 (clamped; a non-finite value is ignored).
    float volume() const { return volume_; }
    void set_volume(float volume);
    // While paused no sound advances or is heard; unpausing continues each
    // where it was. Sounds started meanwhile wait too.
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }
    // The object the listener sits on. When none is set (or it is gone), the
    // finder picks one, by default the first active object tagged
    // "MainCamera"; with neither, the listener stays at the origin.
    void set_listener(GameObject* object) { listener_ = object; }
    void set_listener_finder(std::function<GameObject*(World&)> finder);
    GameObject* listener();

    // Plays `clip` once at a world point, fully 3D, volume 0..1. It is not
    // tied to any object and survives scene loads.
    void play_clip_at_point(AudioClipPtr clip, glm::vec3 position, float volume = 1.0f);

    // ---- state, for tests and diagnostics ----
    bool has_device() const { return device_ != nullptr; }
    // Sounds playing now (own clips, one-shots and point sounds).
    std::size_t playing_count() const { return playing_.size(); }
    // Sounds that hold a device voice (0 without a device).
    int voiced_count() const;
    int voice_count() const;

    void begin_frame() override;
    void end_frame() override;

private:
    friend class AudioSource;
    struct Voice {
        detail::Sound* sound = nullptr;  // null: free, or draining (see below)
        AudioClipPtr clip;               // keeps the buffer alive while in use
        bool draining = false;           // the sound ended on our clock; the device finishes it
        bool running = false;            // play() issued and not paused
    };

    void start(detail::Sound& s);
    void start_one_shot(AudioSource& source, AudioClipPtr clip, float volume);
    void stop_all_of(AudioSource& source);
    void end(detail::Sound& s, bool natural);
    void advance(double dt);
    void sync_device();
    void assign_voices();
    bool outranks(const detail::Sound& s, int voice) const;
    void free_voice(int v);
    glm::vec3 relative_position(const detail::Sound& s, float blend) const;
    void drain();

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    std::vector<detail::Sound*> playing_;
    // One-shots and point sounds; own clips live in their sources.
    std::vector<std::unique_ptr<detail::Sound>> shots_;
    std::uint64_t next_serial_ = 1;
    float volume_ = 1.0f;
    bool paused_ = false;
    Ref<GameObject> listener_;
    Ref<GameObject> found_listener_;
    std::function<GameObject*(World&)> finder_;
    glm::vec3 listener_position_{0.0f};
    glm::quat listener_rotation_{1, 0, 0, 0};
    std::uint64_t frames_ = 0;
};

}  // namespace engine
