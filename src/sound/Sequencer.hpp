// SPDX-License-Identifier: MIT
#pragma once
// A tiny song sequencer: tracks of notes in bars and beats, written as step
// patterns, mixed to stereo with an echo and a room send, and with the kick
// able to duck other tracks (the pumping of modern dance mixes).
//
// Pattern text: bars separated by '|'; within a bar, steps separated by
// spaces spread evenly over the bar (8 steps = eighths, 16 = sixteenths).
// A bar without spaces takes one character per step (handy for drums).
// Step tokens: a note name ("C4", "F#3", "Bb2"; C4 is MIDI 60), '.' rest,
// '-' hold the previous note one more step, and for drums 'X' (accent),
// 'x' (normal), 'o' (ghost), which play the track's fixed pitch.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sound/Instrument.hpp"
#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

struct TrackSettings {
    float gain = 1.0f;
    float pan = 0.0f;          // -1 left .. 1 right
    float delay_send = 0.0f;   // share sent to the echo
    float reverb_send = 0.0f;  // share sent to the room
    bool ducked = false;       // dips under the duck source's hits
};

// Thrown for a pattern that cannot be read; names the bar, step and token.
class PatternError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Sequencer {
public:
    explicit Sequencer(float bpm, int beats_per_bar = 4, int sample_rate = sound::sample_rate);

    int add_track(Instrument instrument, TrackSettings settings = {});
    // Places a pattern starting at `bar` (0-based); its bars follow one
    // another. Returns the number of bars it spans. Throws PatternError.
    int pattern(int track, int bar, std::string_view text, int transpose = 0,
                float velocity = 1.0f);
    // Places one note: start and length in beats from the song start.
    void note(int track, double beat, double beats, int midi, float velocity = 1.0f);

    // Hits on `source` duck every ducked track by `depth` (0..1), recovering
    // over `release` seconds.
    void set_duck(int source, float depth, float release);
    // Echo time in beats (e.g. 0.75 = dotted eighth).
    void set_delay(float beats, float feedback, float damping_hz = 3500.0f);
    void set_reverb(float room, float damping);

    double beat_seconds() const { return 60.0 / bpm_; }
    double bar_seconds() const { return beat_seconds() * beats_per_bar_; }
    int beats_per_bar() const { return beats_per_bar_; }

    // Renders `bars` bars to stereo. Notes past the end are cut, so the
    // arrangement should leave room for tails. Normalised to `peak`. When
    // `stop` turns true meanwhile, gives up and returns an empty buffer.
    // SongRender makes the same a piece at a time.
    PcmBuffer render(int bars, std::uint64_t seed, float peak = 0.89f,
                     const std::atomic<bool>* stop = nullptr) const;
    // Frames that render(bars, ...) makes, without rendering.
    std::size_t frames(int bars) const;
    // A hash of everything render(bars, seed, peak) depends on but the
    // synthesiser's code: tempo, tracks and their settings, instrument
    // recipes, notes, duck, echo and room.
    std::uint64_t fingerprint(int bars, std::uint64_t seed, float peak = 0.89f) const;

    // The steps of one bar: whitespace-separated tokens, or one character
    // per step when the bar has no spaces.
    static std::vector<std::string_view> steps(std::string_view bar);
    // MIDI number of a note name; -1 if it is not one.
    static int midi_of(std::string_view name);
    static float frequency_of(int midi);

    struct Note {
        double beat;   // start, in beats from the song start
        double beats;  // length in beats
        int midi;
        float velocity;
    };
    // The notes placed on a track so far, in placing order (for inspection).
    const std::vector<Note>& notes(int track) const {
        return tracks_.at(static_cast<std::size_t>(track)).notes;
    }

private:
    friend class SongRender;

    struct Track {
        Instrument instrument;
        TrackSettings settings;
        std::vector<Note> notes;
    };

    float bpm_;
    int beats_per_bar_;
    int rate_;
    std::vector<Track> tracks_;
    int duck_source_ = -1;
    float duck_depth_ = 0.0f;
    float duck_release_ = 0.2f;
    float delay_beats_ = 0.75f;
    float delay_feedback_ = 0.0f;
    float delay_damping_ = 3500.0f;
    float reverb_room_ = 0.6f;
    float reverb_damping_ = 0.4f;
};

}  // namespace treadfire::sound
