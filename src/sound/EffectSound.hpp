// SPDX-License-Identifier: MIT
#pragma once
// Plays the audio source on its object once, as the object starts, when
// sound effects are on ("sound_enabled" 1). Effect objects carry it so that
// a blast or a crumbling wall is heard wherever it is spawned. Of several
// objects starting the same clip in one frame, only the first plays it.
#include "engine/core/Behaviour.hpp"

namespace treadfire::content {

class EffectSound : public engine::Behaviour {
public:
    void on_start() override;
};

}  // namespace treadfire::content
