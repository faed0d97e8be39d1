// SPDX-License-Identifier: MIT
#pragma once
// Turns synthesised buffers into engine audio clips.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

std::shared_ptr<const engine::AudioClip> make_clip(std::string name, const PcmBuffer& pcm);

}  // namespace treadfire::sound
