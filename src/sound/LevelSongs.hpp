// SPDX-License-Identifier: MIT
#pragma once
// The level playlist's songs and the menu's. Each music track is a clip made
// once per run with its length (from the song data) and its samples to come
// (engine::AudioClip::to_come). Only where a sound device can hear them, a
// background thread at low priority fills them: from the music cache when it
// holds the track (MusicCache), else by rendering it and storing the result
// there. A run without a device (headless) never synthesises music: the
// playlist keeps its timing from the clips' lengths alone.
//
// LevelSongs, on the level's music source object beside its MusicManagerS,
// fills the playlist:
//   - in a window, the playlist holds every level track, the map's own first; a
//     track picked before it is filled starts once it is (AudioSystem holds
//     it at its start), so no frame waits for music;
//   - headless, the playlist is the map's own track alone, taken when the
//     playlist first picks a song (MusicManagerS::later_songs). With a device
//     (TREADFIRE_AUDIO=device, for wave recordings) that pick waits for the
//     track to be filled, from the cache when it is there, so that the
//     recording holds it and the run does not depend on how fast the machine
//     renders; without one it takes the clip as it is, at once.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"

namespace treadfire::content {

// The music's level under the sound effects (the battle's shots and blasts
// stand well above it). Applied as a track is handed to its clip, so the
// cache keeps each render as it was made and a change here re-renders
// nothing.
inline constexpr float music_level = 0.34f;
// `samples` at music_level: what a track's clip holds of its render.
std::vector<std::int16_t> at_music_level(std::vector<std::int16_t> samples);

// Starts filling the tracks, `first` first, when `world` has a sound
// device; a later call only moves `first` up the queue. Never blocks.
void start_music(const engine::World& world, int first = 0);
// Every level track's clip, `first` first (taken modulo their count);
// starts filling them where they can be heard. Never blocks.
std::vector<engine::AudioClipPtr> level_songs(const engine::World& world, int first);
// The menu's track, filled next where it can be heard. Never blocks.
engine::AudioClipPtr menu_song(const engine::World& world);
// Track `first`'s clip. Where it can be heard, waits until it is filled and
// gives null if that failed; elsewhere returns at once.
engine::AudioClipPtr wait_for_song(const engine::World& world, int first);
// Logs, on the main thread, what the filling found: tracks that could not be
// made or kept, once each, and once every track is settled, how many were
// rendered in this run and how many read from the cache. Cheap enough for
// every frame, in any scene.
void report_music();

class LevelSongs : public engine::Behaviour {
public:
    int first = 0;  // the map's track

    void on_create() override;
};

}  // namespace treadfire::content
