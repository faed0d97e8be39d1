// SPDX-License-Identifier: MIT
#pragma once
// The songs behind music_track(), one file each, as data: the arrangement
// and how to render it. Making one costs a few patterns, not a render, so a
// track's length and cache key are known without synthesising it.
#include <cstdint>
#include <optional>

#include "sound/Sequencer.hpp"

namespace treadfire::sound::songs {

struct Song {
    Sequencer seq;
    int bars = 0;            // rendered length
    std::uint64_t seed = 0;  // of the noises in every voice
    float fade_out = 1.5f;   // seconds of fade at the end, whatever the tails do
};

Song forest();
Song winter();
Song desert();
Song menu();
// The song of music track `index` (see Music.hpp); nothing when out of range.
std::optional<Song> song(int index);

// Every track is normalised to this peak.
inline constexpr float peak = 0.89f;

}  // namespace treadfire::sound::songs
