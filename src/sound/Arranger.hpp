// SPDX-License-Identifier: MIT
#pragma once
// Song-writing shorthands over a Sequencer: chords held for whole bars,
// arpeggios and bass lines drawn from chord tones, and bars repeated.
//
// A shape is a step pattern like the sequencer's, but a digit k plays chord
// tone k, counting on into the next octaves past the chord's top (for a
// triad, 3 is the root an octave up). '.' rests, '-' holds.
#include <string_view>
#include <vector>

#include "sound/Sequencer.hpp"

namespace treadfire::sound {

using Chord = std::vector<int>;  // MIDI notes, lowest first

class Arranger {
public:
    explicit Arranger(Sequencer& seq) : seq_(seq) {}

    // "A3 C4 E4" -> {57, 60, 64}. Throws PatternError on an unknown name.
    static Chord chord(std::string_view notes);

    // `chords` played `n` times over.
    static std::vector<Chord> times(const std::vector<Chord>& chords, int n);

    // Holds every tone of each chord for `bars_each` bars, one chord after
    // another from `bar`.
    void hold(int track, int bar, const std::vector<Chord>& chords, int bars_each = 1,
              float velocity = 1.0f, double legato = 0.95);
    // Plays `shape` over each chord in turn, one bar per chord.
    void arpeggiate(int track, int bar, const std::vector<Chord>& chords, std::string_view shape,
                    int transpose = 0, float velocity = 1.0f);
    // Places a one-bar (or multi-bar) pattern `times` times in a row.
    void repeat(int track, int bar, int times, std::string_view pattern, float velocity = 1.0f);

private:
    Sequencer& seq_;
};

}  // namespace treadfire::sound
