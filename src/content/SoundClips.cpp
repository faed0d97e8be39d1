// SPDX-License-Identifier: MIT
#include "content/SoundClips.hpp"

#include <array>
#include <memory>
#include <string>

#include "content/sound/ClipFactory.hpp"

namespace treadfire::content {

engine::AudioClipPtr effect_clip(sound::Effect effect) {
    static std::unique_ptr<sound::SoundBank> bank;
    static std::array<engine::AudioClipPtr, sound::effect_count> clips;
    auto i = static_cast<std::size_t>(effect);
    if (i >= clips.size()) return {};
    if (!clips[i]) {
        if (!bank) bank = std::make_unique<sound::SoundBank>();
        clips[i] = sound::make_clip(std::string(sound::effect_name(effect)), bank->get(effect));
    }
    return clips[i];
}

}  // namespace treadfire::content
