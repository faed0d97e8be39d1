// SPDX-License-Identifier: MIT
#pragma once
// The game's sound effects as engine clips, made on first use and kept for
// the run (main thread only). Their samples are synthesised only once a
// sound device can hear them; until then a clip knows just its length, which
// is all a run without a device needs to keep time.
#include <cstddef>

#include "content/sound/SoundBank.hpp"
#include "engine/audio/AudioClip.hpp"

namespace treadfire::content {

engine::AudioClipPtr effect_clip(sound::Effect effect);

// Frames of `effect` as the sound bank renders it, known without rendering.
std::size_t effect_frames(sound::Effect effect);

}  // namespace treadfire::content
