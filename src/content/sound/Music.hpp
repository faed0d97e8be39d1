#pragma once
// The game's music: stereo tracks of 60-120 s, each starting from silence
// and fading to silence, so one can follow another or itself without a
// click. Rendering takes a fraction of a second per track; do it off the
// main thread (MusicBank).
#include <string_view>

#include "content/sound/PcmBuffer.hpp"

namespace treadfire::sound {

inline constexpr int music_track_count = 3;

// 0: forest (upbeat, major), 1: winter (cool and airy), 2: desert (driving,
// Phrygian dominant). Out of range: an empty buffer.
PcmBuffer music_track(int index);
// Stable lower-case name ("forest" …); "" when out of range.
std::string_view music_track_name(int index);

}  // namespace treadfire::sound
