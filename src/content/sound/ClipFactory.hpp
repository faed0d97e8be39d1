#pragma once
// Turns synthesised buffers into engine audio clips. Compiled only once the
// engine's audio module is present.
#if __has_include("platform/audio/AudioClip.hpp")
#include <memory>
#include <string>

#include "content/sound/PcmBuffer.hpp"
#include "platform/audio/AudioClip.hpp"

namespace treadfire::sound {

std::shared_ptr<const engine::AudioClip> make_clip(std::string name, const PcmBuffer& pcm);

}  // namespace treadfire::sound
#endif
