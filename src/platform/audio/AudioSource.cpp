// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Gives a game object its playback controls. main_ is the single sound behind play, pause and
// stop, while one-shots are separate sounds owned by the AudioSystem, which runs the clock and
// hands out voices. Activation and detaching go through the same play and stop.
AudioSystem* AudioSource::system() const {
    return world().system<AudioSystem>();
}

void AudioSource::play() {
    if (!clip || !is_active_and_enabled()) return;
    main_.source = this;
    main_.own_clip = true;
    main_.clip = clip;
    // There is one main sound, so playing again rewinds it instead of layering a second copy.
    main_.time = 0.0;
    main_.paused = false;
    main_.playing = true;
    main_.restart = true;
    if (AudioSystem* s = system()) s->start(main_);
}

void AudioSource::stop() {
    if (AudioSystem* s = system()) {
        // This ends the one-shots of this source too, not just the main sound.
        s->stop_all_of(*this);
    } else {
        main_.playing = false;
    }
    main_.time = 0.0;
}

void AudioSource::pause() {
    // Only a flag is set: the system's clock skips the sound, and the device follows at the next
    // end_frame.
    if (main_.playing) main_.paused = true;
}

void AudioSource::unpause() {
    main_.paused = false;
}

void AudioSource::play_one_shot(AudioClipPtr c, float volume_scale) {
    if (!c || !is_active_and_enabled()) return;
    if (AudioSystem* s = system()) s->start_one_shot(*this, std::move(c), volume_scale);
}

void AudioSource::on_detach() {
    // Sounds point back at their source, so they have to be ended before it goes away.
    stop();
}

void AudioSource::on_effective_change(bool active) {
    if (!active)
        stop();
    else if (play_on_awake)
        play();
}

}  // namespace engine
