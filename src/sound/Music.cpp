// SPDX-License-Identifier: MIT
#include "sound/Music.hpp"

#include <optional>

#include "level/Locations.hpp"
#include "sound/Fingerprint.hpp"
#include "sound/MusicRender.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound {

// Maps a track index to its song data, from which the samples, the length and the cache key are
// all derived. An index without a song gives nullopt, which the length and key functions turn into
// 0. Those two build the song afresh on each call but never render it.
std::optional<songs::Song> songs::song(int index) {
    switch (index) {
        case 0:
            return songs::forest();
        case 1:
            return songs::winter();
        case 2:
            return songs::desert();
        case menu_track:
            return songs::menu();
        default:
            return std::nullopt;
    }
}

// The flag is read only after an unfinished step, so a track whose last step has just completed is
// returned even if a stop came meanwhile.
PcmBuffer music_track(int index, const std::atomic<bool>* stop) {
    MusicRender r(index);
    // Slices of a few milliseconds: a stop is seen that soon.
    while (!r.step(1 << 14))
        if (stop && stop->load(std::memory_order_relaxed)) return {};
    return r.take();
}

std::string_view music_track_name(int index) {
    switch (index) {
        case 0:
        case 1:
        case 2:
            return Locations::name(index);
        case menu_track:
            return "menu";
        default:
            return "";
    }
}

std::size_t music_track_frames(int index) {
    auto s = songs::song(index);
    return s ? s->seq.frames(s->bars) : 0;
}

std::uint64_t music_track_key(int index) {
    auto s = songs::song(index);
    if (!s) return 0;
    std::uint64_t h = s->seq.fingerprint(s->bars, s->seed, songs::peak);
    // The fade-out is not among the values passed to the sequencer's fingerprint, so it is mixed
    // in here.
    h = fingerprint_add(h, s->fade_out);
    return fingerprint_add(h, synth_version);
}

}  // namespace treadfire::sound
