// SPDX-License-Identifier: MIT
#pragma once
// The game's music: stereo tracks of 60-120 s, each starting from silence
// and fading to silence, so one can follow another or itself without a
// click. Rendering takes a second or more per track; do it off the main
// thread (MusicBank), or a piece at a time between frames (MusicRender), and
// keep the result (MusicCache). A track's length and
// cache key come from its song data alone, without rendering.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

// The level tracks come first (a map's track is one of them), then the
// menu's own.
inline constexpr int level_track_count = 3;
inline constexpr int menu_track = 3;
inline constexpr int music_track_count = 4;
inline constexpr int music_channels = 2;
// Part of every track's cache key: raise it whenever a change to the
// synthesiser (instruments, effects, the mix) changes what songs sound like
// without changing their data.
inline constexpr int synth_version = 1;

// 0: forest (upbeat, major), 1: winter (cool and airy), 2: desert (driving,
// Phrygian dominant), 3: menu (calm, no drums to speak of). Out of range, or
// stopped by `stop`: an empty buffer.
PcmBuffer music_track(int index, const std::atomic<bool>* stop = nullptr);
// Stable lower-case name ("forest" …); "" when out of range.
std::string_view music_track_name(int index);
// Frames music_track(index) makes (0 when out of range), without rendering.
std::size_t music_track_frames(int index);
// A hash of the track's song data and synth_version (0 when out of range):
// equal keys, equal samples.
std::uint64_t music_track_key(int index);

}  // namespace treadfire::sound
