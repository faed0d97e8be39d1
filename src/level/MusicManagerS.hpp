#pragma once
// Keeps level music playing: every 150th frame, when the song has ended and
// the level runs (Gameplay::START_MUSIC 1, PAUSE_GAME 0), starts another
// song chosen at random; silences its source when START_MUSIC drops to 0.
// Sits on the level's music source object; disabled, it does nothing.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace treadfire {

class MusicManagerS : public engine::Behaviour {
public:
    std::vector<engine::AudioClipPtr> songs;  // at least one
    int curentsongs = 0;                      // songs started, wrapping at songs.size()
    engine::Ref<engine::AudioSource> MusicM;  // the source on this object, found at start

    static constexpr int check_every_frames = 150;

    // Puts a random song on MusicM without starting it.
    void RandomMusic();

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
