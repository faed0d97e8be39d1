// SPDX-License-Identifier: MIT
#pragma once
// Plays clips from a GameObject, positioned at that object every frame.
//
// Cheap: a source holds no device resource. When it plays, AudioSystem
// gives the sound one of a fixed pool of voices, by priority and age; a sound
// without a voice still plays on in time (inaudibly) and gets one when a voice
// frees up. Without a device (headless) the same bookkeeping runs silently.
//
// Playback progress advances with the frame's unscaled time times `pitch`,
// so a clip plays on while the time scale is 0; it stops while the listener
// is paused. A clip that is not looping stops by itself once its length has
// passed. Disabling the source or deactivating its object stops it, and so
// does destroying it, one-shots included.
//
// Main thread only; the parameters below may be changed at any time and take
// effect at the end of the frame.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

    AudioClipPtr clip;            // what play() plays; changing it does not affect a playing clip
    float volume = 1.0f;          // 0..1
    float pitch = 1.0f;           // speed factor, 0.01..10 (changes the length in real time)
    bool loop = false;            // the own clip starts over at its end
    float spatial_blend = 0.0f;   // 0: 2D (no panning, no distance), 1: 3D at the object
    int priority = 128;           // 0 (most important) .. 256 (first to lose its voice)
    float min_distance = 1.0f;    // 3D: full volume up to here, world units
    float max_distance = 500.0f;  // 3D: no further quieting beyond here
    bool play_on_awake = false;   // play() when the source becomes active

    // Starts the clip from its beginning (restarting it when playing). Does
    // nothing without a clip or while the source is inactive.
    void play();
    // Stops the own clip and every one-shot of this source.
    void stop();
    // Holds the own clip where it is; unpause() continues, play() restarts.
    void pause();
    void unpause();
    // The own clip is playing (also while the listener pause holds it).
    bool is_playing() const { return main_.playing && !main_.paused; }
    bool is_paused() const { return main_.playing && main_.paused; }
    // Playhead of the own clip in seconds (0 when stopped).
    double time() const { return main_.playing ? main_.time : 0.0; }
    // The own clip holds a device voice (it is heard, volume permitting).
    bool has_voice() const { return main_.voice >= 0; }

    // Plays `c` once over whatever plays, at volume × volume_scale, from this
    // object. Does not change is_playing(); stop() ends it.
    void play_one_shot(AudioClipPtr c, float volume_scale = 1.0f);

protected:
    void on_detach() override;
    void on_effective_change(bool active) override;

private:
    friend class AudioSystem;
    AudioSystem* system() const;
    detail::Sound main_;
};

}  // namespace engine
