// SPDX-License-Identifier: MIT
#pragma once
// Keeps level music playing: every 150th frame, when the song has ended and
// the level runs (the level's START_MUSIC 1, PAUSE_GAME 0), starts another
// song chosen at random; silences its source when START_MUSIC drops to 0.
// Sits on the level's music source object; disabled, it does nothing.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "level/GameBehaviour.hpp"

namespace treadfire {

class MusicManagerS : public GameBehaviour {
public:
    std::vector<engine::AudioClipPtr> songs;  // at least one
    // Songs still being made, added to `songs` the first time the playlist
    // picks a song (it may wait for them then), and cleared. Headless levels
    // use it so that the pick, not the level's first frame, waits.
    std::function<std::vector<engine::AudioClipPtr>()> later_songs;
    int curentsongs = 0;                      // songs started, wrapping at songs.size()
    engine::Ref<engine::AudioSource> MusicM;  // the source on this object, found at start

    static constexpr int check_every_frames = 150;

    // Puts a random song on MusicM without starting it.
    void RandomMusic();

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void take_later_songs();
};

}  // namespace treadfire
