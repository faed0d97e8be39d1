// SPDX-License-Identifier: MIT
#include "sound/ClipFactory.hpp"

#include <span>

namespace treadfire::sound {

// Copies the buffer's channel count and rate along with its samples, so the clip matches how they
// were rendered.
std::shared_ptr<const engine::AudioClip> make_clip(std::string name, const PcmBuffer& pcm) {
    return engine::AudioClip::from_float(std::move(name), std::span<const float>(pcm.samples),
                                         pcm.channels, pcm.sample_rate);
}

}  // namespace treadfire::sound
