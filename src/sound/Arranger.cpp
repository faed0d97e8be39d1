// SPDX-License-Identifier: MIT
#include "sound/Arranger.hpp"

#include <string>

namespace treadfire::sound {

// Turns chord names and step shapes into timed notes on one sequencer, held by reference, so the
// sequencer must outlive the arranger. A song builds chords with chord and times, then passes them
// to hold or arpeggiate, which work out beats from bar numbers; repeat places plain patterns
// instead. Nothing is kept between calls, so parts may be written in any order. Bad names, empty
// shapes and unknown steps throw PatternError.
Chord Arranger::chord(std::string_view notes) {
    Chord out;
    std::size_t i = 0;
    while (i < notes.size()) {
        while (i < notes.size() && notes[i] == ' ') ++i;
        std::size_t j = i;
        while (j < notes.size() && notes[j] != ' ') ++j;
        if (j > i) {
            const int m = Sequencer::midi_of(notes.substr(i, j - i));
            if (m < 0)
                throw PatternError("chord '" + std::string(notes) + "': unknown note '" +
                                   std::string(notes.substr(i, j - i)) + "'");
            out.push_back(m);
        }
        i = j;
    }
    return out;
}

void Arranger::hold(int track, int bar, const std::vector<Chord>& chords, int bars_each,
                    float velocity, double legato) {
    const int bpb = seq_.beats_per_bar();
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double beat = (bar + static_cast<double>(c) * bars_each) * bpb;
        // Legato shortens the length but not the spacing. With four beats a bar, bar 4, bars_each
        // 2 and legato 0.95, the second chord starts at beat 24 and lasts 7.6 beats.
        for (int m : chords[c]) seq_.note(track, beat, bars_each * bpb * legato, m, velocity);
    }
}

void Arranger::arpeggiate(int track, int bar, const std::vector<Chord>& chords,
                          std::string_view shape, int transpose, float velocity) {
    const auto steps = Sequencer::steps(shape);
    if (steps.empty()) throw PatternError("arpeggio: empty shape");
    const int bpb = seq_.beats_per_bar();
    const double step_beats = static_cast<double>(bpb) / static_cast<double>(steps.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const Chord& ch = chords[c];
        // An empty chord leaves its bar silent, as the beat comes from c. Skipping it also keeps k
        // % n from dividing by zero.
        if (ch.empty()) continue;
        const auto n = static_cast<int>(ch.size());
        // Notes are collected first so '-' can lengthen the last one.
        double start = -1.0, length = 0.0;
        int midi = 0;
        auto flush = [&] {
            if (start >= 0.0) seq_.note(track, start, length, midi, velocity);
            start = -1.0;
        };
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const std::string_view tok = steps[s];
            const double beat = (bar + static_cast<double>(c)) * bpb + s * step_beats;
            if (tok == "-") {
                // A hold with no note sounding, at the start of a bar or after a rest, is just
                // more silence.
                if (start >= 0.0) length += step_beats;
            } else if (tok == ".") {
                flush();
            } else if (tok.size() == 1 && tok[0] >= '0' && tok[0] <= '9') {
                flush();
                const int k = tok[0] - '0';
                start = beat;
                length = step_beats;
                // For the triad {57, 60, 64}, digit 4 takes tone 4 % 3 = 1 and goes up 4 / 3 = 1
                // octave: 60 + 12 = 72.
                midi = ch[static_cast<std::size_t>(k % n)] + 12 * (k / n) + transpose;
            } else {
                throw PatternError("arpeggio step " + std::to_string(s + 1) + ": unknown token '" +
                                   std::string(tok) + "'");
            }
        }
        // Writes the note still open at the bar's end, so a hold can't carry over into the next
        // chord.
        flush();
    }
}

std::vector<Chord> Arranger::times(const std::vector<Chord>& chords, int n) {
    std::vector<Chord> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), chords.begin(), chords.end());
    return out;
}

void Arranger::repeat(int track, int bar, int times, std::string_view pattern, float velocity) {
    // Moves on by what pattern returns, so patterns longer than a bar follow one another without
    // overlap.
    for (int i = 0, at = bar; i < times; ++i) at += seq_.pattern(track, at, pattern, 0, velocity);
}

}  // namespace treadfire::sound
