// SPDX-License-Identifier: MIT
#include "sound/EffectSound.hpp"

#include <cstdint>
#include <unordered_map>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire::content {

namespace {

// The frame each clip last started in, kept in the world (a system with no
// frame work) so that it goes with it. Added by the first effect that plays,
// which happens in the start hooks, never while the systems run.
struct StartedClips : engine::Subsystem {
    std::unordered_map<const engine::AudioClip*, std::uint64_t> frames;
};

}  // namespace

void EffectSound::on_start() {
    if (prefs().get_int(keys::sound_enabled, 1) != 1) return;
    auto* source = game_object().get_component<engine::AudioSource>();
    if (!source || !source->clip) return;
    // The same clip started twice in one frame (two shells bursting on one
    // tank) adds up in step, twice as loud: once is enough. The record is the
    // world's own: frame numbers of different worlds say nothing to each other.
    auto* started = world().system<StartedClips>();
    if (!started) started = &world().add_system<StartedClips>();
    const std::uint64_t frame = world().time().frame_count;
    auto [at, fresh] = started->frames.try_emplace(source->clip.get(), frame);
    if (!fresh && at->second == frame) return;
    at->second = frame;
    source->play();
}

}  // namespace treadfire::content
