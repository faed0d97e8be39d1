#pragma once
// The level playlist's songs. The three music tracks are rendered once per
// run on a background thread (sound::MusicBank); a level takes the tracks
// that are ready when it is built and LevelSongs, on the music source's
// object, adds the others to its MusicManagerS as they become ready, the
// level's own track first.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"

namespace treadfire::content {

// Starts rendering (once per run) with track `first`; later calls do nothing.
void start_music(int first = 0);
// Clips of the tracks ready now, `first` first; starts the rendering if
// needed. With `wait` it waits for track `first` and gives that one alone:
// headless runs do, so that a run never depends on how fast the machine
// renders (and a recorded run still has its music).
std::vector<engine::AudioClipPtr> ready_songs(int first, bool wait = false);

class LevelSongs : public engine::Behaviour {
public:
    int first = 0;  // the map's track

    void on_late_frame() override;
};

}  // namespace treadfire::content
