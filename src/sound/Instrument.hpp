// SPDX-License-Identifier: MIT
#pragma once
// What the sequencer plays: a function that renders one note into a buffer.
#include <cstdint>
#include <functional>
#include <span>

namespace treadfire::sound {

struct VoiceParams {
    float frequency = 440.0f;  // Hz
    float gate = 0.25f;        // seconds the note is held
    float velocity = 1.0f;     // 0..1
    int sample_rate = 44100;
    std::uint64_t seed = 1;  // for noise, so every note is repeatable
};

struct Instrument {
    // Renders one note into `out`, which is zeroed and holds gate + tail
    // seconds. Must be silent at both ends.
    std::function<void(const VoiceParams&, std::span<float> out)> render;
    float tail = 0.2f;  // seconds the voice may ring after the gate closes
    // A hash of the instrument's kind and settings: part of the cache key of
    // every song that uses it (see Sequencer::fingerprint). 0 for one made
    // by hand, which then counts only by its tail.
    std::uint64_t recipe = 0;
};

}  // namespace treadfire::sound
