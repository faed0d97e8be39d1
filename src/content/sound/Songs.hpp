#pragma once
// The songs behind music_track(), one file each.
#include "content/sound/PcmBuffer.hpp"

namespace treadfire::sound::songs {

PcmBuffer forest();
PcmBuffer winter();
PcmBuffer desert();

// Shared ending: a click-free start and a fade over the last seconds, so a
// track ends in silence whatever its reverb tail is doing.
void finish(PcmBuffer& pcm, float fade_out_seconds);

}  // namespace treadfire::sound::songs
