// SPDX-License-Identifier: MIT
#pragma once
// One sound being played: a source's own clip, one of its one-shots, or a
// clip played at a point. Shared by AudioSource and AudioSystem; game code
// never sees it.
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioSource;

namespace detail {

struct Sound {
    static constexpr std::size_t no_slot = static_cast<std::size_t>(-1);

    AudioClipPtr clip;
    double time = 0.0;              // playhead, seconds into the clip
    float volume = 1.0f;            // this sound's own factor (a one-shot's volume scale)
    bool playing = false;           // started and not yet ended or stopped
    bool paused = false;            // paused by its source (the listener pause is global)
    bool own_clip = false;          // a source's main clip: it loops when the source does
    AudioSource* source = nullptr;  // gives parameters and position; null: a point sound
    glm::vec3 point{0.0f};          // where a point sound plays
    std::uint64_t serial = 0;       // start order: among equals the oldest gives way
    int voice = -1;                 // device voice, -1 when inaudible (silent or virtual)
    bool restart = false;           // the voice must (re)load the clip at `time`
    std::size_t slot = no_slot;     // index in the system's list of playing sounds
};

}  // namespace detail
}  // namespace engine
