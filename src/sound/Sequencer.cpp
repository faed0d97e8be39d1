// SPDX-License-Identifier: MIT
#include "sound/Sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sound/Fingerprint.hpp"
#include "sound/SongRender.hpp"

namespace treadfire::sound {
namespace {

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty string gives one empty piece.
// pattern() relies on this to reject a bar with nothing in it, a trailing '|' included. The pieces
// are views into `s`, so its text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = s.find(sep, start);
        const std::size_t stop = end == std::string_view::npos ? s.size() : end;
        out.push_back(s.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// Needed before steps(), which picks its mode by looking for whitespace: " x.x. " left untrimmed
// would be read as the single token "x.x.".
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Pitch drum hits take: the instrument ignores it.
constexpr int drum_pitch = 60;

}  // namespace

// A tempo of 1 or less falls back to 120, so beat_seconds() has no zero to divide by.
Sequencer::Sequencer(float bpm, int beats_per_bar, int sample_rate)
    : bpm_(bpm > 1.0f ? bpm : 120.0f),
      beats_per_bar_(beats_per_bar > 0 ? beats_per_bar : 4),
      rate_(sample_rate > 0 ? sample_rate : sound::sample_rate) {}

// The index returned is the handle that pattern(), note() and set_duck() take.
int Sequencer::add_track(Instrument instrument, TrackSettings settings) {
    tracks_.push_back({std::move(instrument), settings, {}});
    return static_cast<int>(tracks_.size()) - 1;
}

std::vector<std::string_view> Sequencer::steps(std::string_view bar) {
    std::vector<std::string_view> out;
    // One blank anywhere switches the whole bar to tokens. A lone "C4" therefore splits into "C"
    // and "4", which pattern() rejects; a note filling the bar is written "C4 -".
    const bool spaced = bar.find_first_of(" \t\n") != std::string_view::npos;
    if (!spaced) {
        for (std::size_t i = 0; i < bar.size(); ++i) out.push_back(bar.substr(i, 1));
        return out;
    }
    std::size_t i = 0;
    while (i < bar.size()) {
        while (i < bar.size() && (bar[i] == ' ' || bar[i] == '\t' || bar[i] == '\n')) ++i;
        std::size_t j = i;
        while (j < bar.size() && bar[j] != ' ' && bar[j] != '\t' && bar[j] != '\n') ++j;
        if (j > i) out.push_back(bar.substr(i, j - i));
        i = j;
    }
    return out;
}

// Counts semitones up from C, then adds the octave: "F#3" is (3 + 1) * 12 + 6 = 54, and "Bb2" is
// 36 + 10 = 46. "C-1" gives 0, and "C-2" gives -12, which pattern() turns down just as it does -1.
int Sequencer::midi_of(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semis = base[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    // A name that ends after its accidental, such as "C#", has no octave to read.
    if (i >= name.size()) return -1;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit must be left, so "C10" is refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    return (octave + 1) * 12 + semis;
}

// Equal temperament around MIDI 69 at 440 Hz: 60 gives about 261.6 Hz.
float Sequencer::frequency_of(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Notes are appended as they are read, so when a bad token throws, those from the steps before it
// are already on the track.
int Sequencer::pattern(int track, int bar, std::string_view text, int transpose, float velocity) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()))
        throw PatternError("pattern: no track " + std::to_string(track));
    auto& notes = tracks_[static_cast<std::size_t>(track)].notes;
    const auto bars = split(text, '|');
    // Lives outside the bar loop, so a '-' opening a bar extends the note that ended the bar
    // before. An index rather than a pointer, because push_back may move the notes.
    int held = -1;  // index into notes of the note a '-' extends
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const auto steps = Sequencer::steps(trim(bars[b]));
        if (steps.empty()) {
            throw PatternError("pattern bar " + std::to_string(bar + static_cast<int>(b)) +
                               ": no steps");
        }
        // Each bar divides its own beats: 8 steps in 4 beats are 0.5 each, so in bar 2 the step
        // with s = 3 starts at beat 2 * 4 + 1.5 = 9.5.
        const double step_beats = static_cast<double>(beats_per_bar_) / steps.size();
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const std::string_view tok = steps[s];
            const double beat = (bar + static_cast<double>(b)) * beats_per_bar_ + s * step_beats;
            if (tok == ".") {
                // After a rest there is nothing to hold, and a following '-' is just more silence.
                held = -1;
            } else if (tok == "-") {
                // Grows by this bar's step length, which may differ from that of the bar where the
                // note began.
                if (held >= 0) notes[static_cast<std::size_t>(held)].beats += step_beats;
            } else if (tok == "X" || tok == "x" || tok == "o") {
                // Scaled by the pattern's velocity: 'x' at 0.5 plays at 0.36. `transpose` does not
                // touch drum steps.
                const float v = tok == "X" ? 1.0f : tok == "x" ? 0.72f : 0.4f;
                notes.push_back({beat, step_beats, drum_pitch, v * velocity});
                held = static_cast<int>(notes.size()) - 1;
            } else {
                const int midi = midi_of(tok);
                if (midi < 0) {
                    throw PatternError("pattern bar " + std::to_string(bar + static_cast<int>(b)) +
                                       " step " + std::to_string(s + 1) + ": unknown token '" +
                                       std::string(tok) + "'");
                }
                notes.push_back({beat, step_beats, midi + transpose, velocity});
                held = static_cast<int>(notes.size()) - 1;
            }
        }
    }
    return static_cast<int>(bars.size());
}

void Sequencer::note(int track, double beat, double beats, int midi, float velocity) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()))
        throw PatternError("note: no track " + std::to_string(track));
    // Order of placing is free in time, as SongRender sorts by start; it does feed each note's
    // seed, though.
    tracks_[static_cast<std::size_t>(track)].notes.push_back({beat, beats, midi, velocity});
}

// `source` is not checked here: SongRender leaves ducking off when it names no track. The floor on
// `release` keeps a zero out of the divisor in SongRender's decay.
void Sequencer::set_duck(int source, float depth, float release) {
    duck_source_ = source;
    duck_depth_ = std::clamp(depth, 0.0f, 1.0f);
    duck_release_ = std::max(0.01f, release);
}

void Sequencer::set_delay(float beats, float feedback, float damping_hz) {
    delay_beats_ = std::max(0.01f, beats);
    delay_feedback_ = feedback;
    delay_damping_ = damping_hz;
}

void Sequencer::set_reverb(float room, float damping) {
    reverb_room_ = room;
    reverb_damping_ = damping;
}

std::size_t Sequencer::frames(int bars) const {
    // Drops the fraction of a frame. 8 bars of 4 beats at 120 bpm are 16 s, or 705600 frames at
    // 44100; negative bars give 0.
    return static_cast<std::size_t>(std::max(0, bars) * bar_seconds() * rate_);
}

// A new setting that alters the sound has to be added here too, or songs that differ in it alone
// would hash alike.
std::uint64_t Sequencer::fingerprint(int bars, std::uint64_t seed, float peak) const {
    std::uint64_t h = fingerprint_seed;
    for (auto v : {static_cast<double>(bpm_), static_cast<double>(beats_per_bar_),
                   static_cast<double>(rate_), static_cast<double>(duck_source_),
                   static_cast<double>(duck_depth_), static_cast<double>(duck_release_),
                   static_cast<double>(delay_beats_), static_cast<double>(delay_feedback_),
                   static_cast<double>(delay_damping_), static_cast<double>(reverb_room_),
                   static_cast<double>(reverb_damping_), static_cast<double>(bars),
                   static_cast<double>(peak)})
        h = fingerprint_add(h, v);
    // Kept out of the list above, since a double cannot hold every 64-bit integer exactly.
    h = fingerprint_add(h, seed);
    for (const Track& t : tracks_) {
        const TrackSettings& ts = t.settings;
        h = fingerprint_add(h, t.instrument.recipe);
        for (float v : {t.instrument.tail, ts.gain, ts.pan, ts.delay_send, ts.reverb_send})
            h = fingerprint_add(h, v);
        h = fingerprint_add(h, ts.ducked);
        // The count goes in ahead of the notes, to mark where one track's list ends.
        h = fingerprint_add(h, t.notes.size());
        for (const Note& n : t.notes) {
            h = fingerprint_add(h, n.beat);
            h = fingerprint_add(h, n.beats);
            h = fingerprint_add(h, n.midi);
            h = fingerprint_add(h, n.velocity);
        }
    }
    return h;
}

PcmBuffer Sequencer::render(int bars, std::uint64_t seed, float peak,
                            const std::atomic<bool>* stop) const {
    // `stop` is looked at between unfinished slices, so a render whose last slice completes is
    // returned even if a stop came during it.
    SongRender r(*this, bars, seed, peak);
    // Slices of a few milliseconds: a stop is seen that soon.
    while (!r.step(1 << 14))
        if (stop && stop->load(std::memory_order_relaxed)) return {};
    return r.take();
}

}  // namespace treadfire::sound
