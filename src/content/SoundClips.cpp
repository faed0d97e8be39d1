// SPDX-License-Identifier: MIT
#include "content/SoundClips.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace treadfire::content {

namespace {

// The bank's mono renders, in Effect order; a test renders them all and
// compares, so a changed effect cannot leave its length behind here.
constexpr std::array<std::size_t, sound::effect_count> kFrames{
    35280, 57329, 114659, 30870, 18967, 33075, 3087, 57329, 9479, 35280, 52920, 88200};

// Needs a current world, an audio system in it and an open device. The answer is not cached, so
// effect_clip notices a device that turns up later in the run.
bool audible() {
    engine::World* w = engine::World::current_or_null();
    auto* audio = w ? w->system<engine::AudioSystem>() : nullptr;
    return audio && audio->has_device();
}

}  // namespace

// An effect value outside the table gives 0 frames instead of reading past its end.
std::size_t effect_frames(sound::Effect effect) {
    const auto i = static_cast<std::size_t>(effect);
    return i < kFrames.size() ? kFrames[i] : 0;
}

// Returns an empty pointer for a value outside the table. Otherwise each call for one effect hands
// out the same shared clip, so a source that took it while it was only a length shares the samples
// once a later call fills it.
engine::AudioClipPtr effect_clip(sound::Effect effect) {
    static std::unique_ptr<sound::SoundBank> bank;
    static std::array<std::shared_ptr<engine::AudioClip>, sound::effect_count> clips;
    const auto i = static_cast<std::size_t>(effect);
    if (i >= clips.size()) return {};
    // A reference into the cache: assigning to it below is what keeps the clip for the next call.
    auto& clip = clips[i];
    if (!clip)
        clip = engine::AudioClip::to_come(std::string(sound::effect_name(effect)), kFrames[i], 1,
                                          sound::sample_rate);
    // The ready() test keeps a filled clip from being rendered again. A clip first asked for
    // without a device stays a bare length until effect_clip is called again for that effect with
    // a device present.
    if (clip && !clip->ready() && audible()) {
        // The bank is built at the first audible request, so a run without a device never
        // constructs it.
        if (!bank) bank = std::make_unique<sound::SoundBank>();
        clip->fill(engine::AudioClip::to_int16(bank->get(effect).samples));
    }
    return clip;
}

}  // namespace treadfire::content
