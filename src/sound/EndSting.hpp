// SPDX-License-Identifier: MIT
#pragma once
// Closes a level with a short phrase instead of silence: when the win or
// the game-over panel comes up (the moment the level music stops), plays
// `win` or `lose` on the audio source of this object, at the music's volume
// and only when music is on ("music_enabled" 1). Each panel's opening plays
// its phrase once; a panel opened again (a second defeat after a respawn)
// plays it again.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {
class Gameplay;
}

namespace treadfire::content {

class EndSting : public engine::Behaviour {
public:
    engine::Ref<Gameplay> gameplay;
    engine::AudioClipPtr win;
    engine::AudioClipPtr lose;

    void on_start() override;
    void on_late_frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    float mix_volume_ = 1.0f;
    bool win_shown_ = false;
    bool lose_shown_ = false;
};

}  // namespace treadfire::content
