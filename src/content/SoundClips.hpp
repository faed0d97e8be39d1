// SPDX-License-Identifier: MIT
#pragma once
// The game's sound effects as engine clips, made on first use from the
// synthesised sound bank and kept for the run (main thread only).
#include "content/sound/SoundBank.hpp"
#include "engine/audio/AudioClip.hpp"

namespace treadfire::content {

engine::AudioClipPtr effect_clip(sound::Effect effect);

}  // namespace treadfire::content
