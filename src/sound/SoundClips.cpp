// SPDX-License-Identifier: MIT
#include "sound/SoundClips.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/BackgroundWorker.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "sound/EffectSound.hpp"
#include "sound/EngineSound.hpp"

namespace treadfire::content {

using sound::Effect;

namespace {

// The bank's mono renders, in Effect order; a test renders them all and
// compares, so a changed effect cannot leave its length behind here.
constexpr std::array<std::size_t, sound::effect_count> kFrames{35280, 57329, 114659, 30870, 18967,
                                                               33075, 3087,  57329,  9479,  35280,
                                                               52920, 88200, 97020,  105840};

bool audible(const engine::World& world) {
    auto* audio = world.system<engine::AudioSystem>();
    return audio && audio->has_device();
}

}  // namespace

std::size_t effect_frames(sound::Effect effect) {
    const auto i = static_cast<std::size_t>(effect);
    return i < kFrames.size() ? kFrames[i] : 0;
}

engine::AudioClipPtr effect_clip(const engine::World& world, sound::Effect effect) {
    // Every clip exists from the first call on, so the renderer below only
    // fills them; the array never changes after.
    static const std::array<std::shared_ptr<engine::AudioClip>, sound::effect_count> clips = [] {
        std::array<std::shared_ptr<engine::AudioClip>, sound::effect_count> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = engine::AudioClip::to_come(std::string(sound::effect_name(Effect(i))),
                                                kFrames[i], 1, sound::sample_rate);
        return all;
    }();
    // The first sound wanted where it can be heard starts the renders, on a
    // worker: synthesising them all here held up that frame by tens of
    // milliseconds. That one comes first; a clip not ready yet waits at its
    // start. The worker lives for the run.
    static engine::BackgroundWorker* renderer = nullptr;
    const auto i = static_cast<std::size_t>(effect);
    if (i >= clips.size() || !clips[i]) return {};
    if (!renderer && !clips[i]->ready() && audible(world)) {
        std::vector<std::size_t> order{i};
        for (std::size_t k = 0; k < clips.size(); ++k)
            if (k != i) order.push_back(k);
        renderer = new engine::BackgroundWorker([order, next = std::size_t{0}]() mutable {
            if (next >= order.size()) return false;
            const std::size_t k = order[next++];
            clips[k]->fill(engine::AudioClip::to_int16(sound::SoundBank::make(Effect(k)).samples));
            return next < order.size();
        });
    }
    return clips[i];
}

EffectMix effect_mix(Effect effect) {
    // Shots and blasts lead; hits and pickups sit under them; the engine is
    // a bed below everything. Several blasts at once still leave headroom.
    switch (effect) {
        case Effect::Shot:
            return {0.38f, 0.6f, 64};
        case Effect::MortarThump:
            return {0.3f, 0.6f, 64};
        case Effect::MissileLaunch:
            return {0.45f, 0.6f, 64};
        case Effect::MineBeep:
            return {0.26f, 0.6f, 128};
        case Effect::ExplosionLarge:
            return {0.5f, 1.0f, 32};
        case Effect::ExplosionSmall:
            return {0.26f, 1.0f, 96};
        case Effect::BrickCrumble:
            return {0.34f, 1.0f, 128};
        case Effect::HitArmor:
        case Effect::HitBricks:
            return {0.26f, 1.0f, 128};
        case Effect::Pickup:
            return {0.5f, 0.0f, 64};
        case Effect::Click:
            return {1.0f, 0.0f, 0};
        case Effect::EngineHum:
            return {0.3f, 0.0f, 200};
        case Effect::WinSting:
        case Effect::LoseSting:
            return {0.8f, 0.0f, 0};
    }
    return {};
}

engine::AudioSource& add_effect_source(engine::GameObject& object, Effect effect) {
    const EffectMix mix = effect_mix(effect);
    auto& source = object.add_component<engine::AudioSource>(effect_clip(object.world(), effect));
    source.volume = mix.volume;
    source.spatial_blend = mix.spatial_blend;
    source.priority = mix.priority;
    source.min_distance = effect_full_volume_distance;
    source.max_distance = effect_quiet_distance;
    return source;
}

engine::AudioSource& add_effect_sound(engine::GameObject& object, Effect effect) {
    auto& source = add_effect_source(object, effect);
    object.add_component<EffectSound>();
    return source;
}

engine::AudioSource& add_engine_sound(engine::GameObject& tank) {
    engine::GameObject& hum = tank.world().create("EngineSound", &tank);
    auto& source = add_effect_source(hum, Effect::EngineHum);
    source.loop = true;
    hum.add_component<EngineSound>();
    return source;
}

}  // namespace treadfire::content
