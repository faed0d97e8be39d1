// SPDX-License-Identifier: MIT
#include "content/sound/Music.hpp"

#include <optional>

#include "content/sound/Fingerprint.hpp"
#include "content/sound/Mixer.hpp"
#include "content/sound/Songs.hpp"

namespace treadfire::sound {

namespace {

// Shared by the render and the key, so a new peak level reaches both.
constexpr float kPeak = 0.89f;

// The one place that ties an index to a song, built afresh on each call. For an unknown index the
// callers return an empty buffer, 0 frames or key 0.
std::optional<songs::Song> song(int index) {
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

}  // namespace

// `stop` is only handed on to the render. An empty result skips the fade, and a track bank reports
// it as a failed track.
PcmBuffer music_track(int index, const std::atomic<bool>* stop) {
    auto s = song(index);
    if (!s) return {};
    PcmBuffer pcm = s->seq.render(s->bars, s->seed, kPeak, stop);
    // A click-free start and a fade over the last seconds, so a track ends
    // in silence whatever its reverb tail is doing.
    if (!pcm.samples.empty()) Mixer::fade(pcm, 0.005f, s->fade_out);
    return pcm;
}

// A separate switch from song(): a new track needs a case in both.
std::string_view music_track_name(int index) {
    switch (index) {
        case 0:
            return "forest";
        case 1:
            return "winter";
        case 2:
            return "desert";
        case menu_track:
            return "menu";
        default:
            return "";
    }
}

// Gets the length from the sequence and its bar count, without rendering.
std::size_t music_track_frames(int index) {
    auto s = song(index);
    return s ? s->seq.frames(s->bars) : 0;
}

// Combines the sequence, bars, seed, peak and fade-out that music_track uses with synth_version,
// without rendering.
std::uint64_t music_track_key(int index) {
    auto s = song(index);
    if (!s) return 0;
    std::uint64_t h = s->seq.fingerprint(s->bars, s->seed, kPeak);
    h = fingerprint_add(h, s->fade_out);
    return fingerprint_add(h, synth_version);
}

}  // namespace treadfire::sound
