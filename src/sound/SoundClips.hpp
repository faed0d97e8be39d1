// SPDX-License-Identifier: MIT
#pragma once
// The game's sound effects as engine clips, made on first use and kept for
// the run (main thread only), and the mix: how loud each effect plays and how
// it carries across the arena. Samples are synthesised only once a sound
// device can hear them, on a worker, the first effect asked for first; until
// then a clip knows just its length, which is all a run without a device
// needs to keep time.
#include <cstddef>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "sound/SoundBank.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace treadfire::content {

// The effect's clip; asked for by a world with a sound device, it starts the
// renders.
engine::AudioClipPtr effect_clip(const engine::World& world, sound::Effect effect);

struct EffectMix {
    float volume = 1.0f;         // source volume, 0..1
    float spatial_blend = 1.0f;  // 0: beside the listener, 1: at the object
    int priority = 128;          // voices go to the lowest number first
};
EffectMix effect_mix(sound::Effect effect);

// The camera sits about this far from the player's tank: anything nearer
// plays at full volume, so the battle around the player is not pushed back
// by the camera's height, and farther sounds fall off gently.
inline constexpr float effect_full_volume_distance = 16.0f;
inline constexpr float effect_quiet_distance = 60.0f;

// An audio source for `effect` on `object`, set up by the mix.
engine::AudioSource& add_effect_source(engine::GameObject& object, sound::Effect effect);
// The same, played once as the object starts when sound effects are on:
// for effect objects (explosions, debris) that sound where they appear.
engine::AudioSource& add_effect_sound(engine::GameObject& object, sound::Effect effect);
// The engine hum on a child of the player's tank (EngineSound), so that the
// tank's own first audio source stays its explosion.
engine::AudioSource& add_engine_sound(engine::GameObject& tank);

// Frames of `effect` as the sound bank renders it, known without rendering.
std::size_t effect_frames(sound::Effect effect);

}  // namespace treadfire::content
