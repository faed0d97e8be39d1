#pragma once
// The level playlist's songs. The three music tracks are made once per run on
// a background thread, rendered and turned into clips there (the float
// buffers live only while that happens); no frame waits for them.
//
// LevelSongs, on the level's music source object beside its MusicManagerS,
// fills the playlist:
//   - windowed, it adds the tracks as they become ready, the map's own first;
//   - headless, the playlist is the map's own track alone, taken when the
//     playlist first picks a song (MusicManagerS::later_songs), waiting for it
//     then if it is still rendering. The pick comes at a fixed frame of the
//     run, so what a run plays and draws never depends on how fast the machine
//     renders, and the level's first frame does not wait for the music.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"

namespace treadfire::content {

// Starts making the tracks (once per run) with track `first`; later calls do
// nothing.
void start_music(int first = 0);
// Clips of the tracks ready now, `first` first; starts the making if needed.
// Never blocks.
std::vector<engine::AudioClipPtr> ready_songs(int first);
// The clip of track `first` (any index, taken modulo the track count), waiting
// until it is made; null when it failed. Starts the making if needed.
engine::AudioClipPtr wait_for_song(int first);

class LevelSongs : public engine::Behaviour {
public:
    int first = 0;  // the map's track

    void on_create() override;
    void on_late_frame() override;
};

}  // namespace treadfire::content
