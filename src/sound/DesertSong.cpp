// SPDX-License-Identifier: MIT
// Desert: driving. E Phrygian dominant (the raised third over a flat second)
// at 140 BPM: a plucked-string ostinato, hand drums, a reedy saw lead with
// wide vibrato and, in the middle, the descending Am-G-F-E cadence.
#include <utility>

#include "sound/Arranger.hpp"
#include "sound/Instruments.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound::songs {

Song desert() {
    namespace in = instruments;
    Sequencer seq(140.0f);
    const int kick = seq.add_track(in::kick(1.1f, 0.3f), {.gain = 0.65f});
    const int clap = seq.add_track(in::clap(), {.gain = 0.4f, .pan = -0.1f, .reverb_send = 0.3f});
    const int dum =
        seq.add_track(in::tom(110.0f, 0.25f), {.gain = 0.35f, .pan = 0.2f, .reverb_send = 0.15f});
    const int tek = seq.add_track(in::rim(), {.gain = 0.45f, .pan = 0.35f, .reverb_send = 0.15f});
    const int shaker = seq.add_track(in::shaker(), {.gain = 0.22f, .pan = -0.4f});
    const int bass =
        seq.add_track(in::bass(220.0f, 1100.0f, 0.09f), {.gain = 0.45f, .ducked = true});
    const int oud = seq.add_track(
        in::string_pluck(0.65f, 0.994f),
        {.gain = 0.55f, .pan = -0.3f, .delay_send = 0.2f, .reverb_send = 0.25f, .ducked = true});
    const int drone =
        seq.add_track(in::pad(700.0f), {.gain = 0.25f, .reverb_send = 0.4f, .ducked = true});
    const int lead =
        seq.add_track(in::lead(Wave::Saw, 0.5f, 2400.0f, 32.0f),
                      {.gain = 0.45f, .pan = 0.2f, .delay_send = 0.25f, .reverb_send = 0.3f});
    seq.set_duck(kick, 0.5f, 0.18f);
    seq.set_delay(0.5f, 0.3f, 3000.0f);
    seq.set_reverb(0.6f, 0.5f);

    Arranger a(seq);
    using C = std::vector<Chord>;
    // Tones of the mode for the ostinato: E F G# A B over the vamp.
    const Chord e_mode = a.chord("E3 B3 E4 F4 G#4");
    const Chord f_mode = a.chord("F3 C4 F4 A4 C5");
    const C vamp = {e_mode, e_mode, f_mode, e_mode};
    const C cadence = {a.chord("A3 C4 E4 A4 C5"), a.chord("G3 B3 D4 G4 B4"),
                       a.chord("F3 A3 C4 F4 A4"), a.chord("E3 G#3 B3 E4 G#4")};
    const C vamp_bass = {{40}, {40}, {41}, {40}};     // E2 E2 F2 E2
    const C cadence_bass = {{45}, {43}, {41}, {40}};  // A2 G2 F2 E2
    const char* ostinato = "0 1 2 1 3 1 2 1 0 1 2 1 4 3 2 1";
    const char* bass_drive = "0 0 1 0 0 1 0 0";
    const char* lead_x =
        "E5 - - - F5 - G#5 - - - F5 - E5 - - - | B4 - - - C5 - B4 - G#4 - - - - - - - | A4 - - - "
        "B4 - C5 - D5 - C5 - B4 - A4 - | G#4 - - - - - - - F4 - - - E4 - - - | E5 - - - F5 - G#5 "
        "- A5 - G#5 - F5 - E5 - | F5 - - - E5 - D5 - C5 - - - B4 - - - | C5 - D5 - C5 - B4 - A4 "
        "- B4 - C5 - - - | B4 - - - - - - - . . . . . . . .";
    const char* lead_y =
        "A4 - - - C5 - E5 - - - D5 - C5 - - - | B4 - - - D5 - G5 - - - F5 - D5 - - - | A4 - - - "
        "C5 - F5 - - - E5 - D5 - C5 - | B4 - - - G#4 - - - E4 - - - - - - - | E5 - - - A5 - - - "
        "G#5 - A5 - B5 - C6 - | B5 - - - A5 - G5 - F5 - - - G5 - - - | A5 - - - G5 - F5 - E5 - - "
        "- D5 - - - | E5 - - - - - - - - - - - . . . .";
    const char* four = "X...x...X...x..x";
    const char* claps = "....X.......X...";
    const char* dums = "X..x..X.X..x....";
    const char* teks = "..x.x..x..x.x.xx";
    const char* shakes = "oxxoxxoxoxxoxxox";

    // 0-3 intro: the drone and the string ostinato, hand drums creeping in.
    a.hold(drone, 0, {a.chord("E2 B2 E3")}, 4, 0.9f, 0.98);
    a.arpeggiate(oud, 0, vamp, ostinato, 0, 0.8f);
    a.repeat(dum, 2, 2, dums, 0.8f);
    a.repeat(tek, 2, 2, teks, 0.7f);
    // 4-11 the groove, with the lead.
    auto groove = [&](int bar, int bars) {
        a.repeat(kick, bar, bars, four);
        a.repeat(clap, bar, bars, claps);
        a.repeat(dum, bar, bars, dums);
        a.repeat(tek, bar, bars, teks);
        a.repeat(shaker, bar, bars, shakes);
    };
    groove(4, 8);
    a.hold(drone, 4, {a.chord("E2 B2 E3")}, 8, 0.8f, 0.98);
    a.arpeggiate(bass, 4, Arranger::times(vamp_bass, 2), bass_drive);
    a.arpeggiate(oud, 4, Arranger::times(vamp, 2), ostinato, 0, 0.8f);
    seq.pattern(lead, 4, lead_x);
    // 12-19 the cadence.
    groove(12, 8);
    a.arpeggiate(bass, 12, Arranger::times(cadence_bass, 2), bass_drive);
    a.arpeggiate(oud, 12, Arranger::times(cadence, 2), ostinato, 0, 0.8f);
    a.hold(drone, 12, Arranger::times(cadence, 2), 1, 0.5f);
    seq.pattern(lead, 12, lead_y);
    // 20-23 break: hand drums and strings only, a tom run into the return.
    a.repeat(dum, 20, 4, dums);
    a.repeat(tek, 20, 4, teks);
    a.arpeggiate(oud, 20, vamp, ostinato, 12, 0.7f);
    a.hold(drone, 20, {a.chord("E2 B2 E3")}, 4, 0.7f, 0.98);
    seq.pattern(kick, 23, "X.......x.x.xxxx", 0, 0.8f);
    // 24-31 the groove, the lead an octave up.
    groove(24, 8);
    a.hold(drone, 24, {a.chord("E2 B2 E3")}, 8, 0.8f, 0.98);
    a.arpeggiate(bass, 24, Arranger::times(vamp_bass, 2), bass_drive);
    a.arpeggiate(oud, 24, Arranger::times(vamp, 2), ostinato, 0, 0.8f);
    seq.pattern(lead, 24, lead_x, 12, 0.8f);
    // 32-39 the cadence again.
    groove(32, 8);
    a.arpeggiate(bass, 32, Arranger::times(cadence_bass, 2), bass_drive);
    a.arpeggiate(oud, 32, Arranger::times(cadence, 2), ostinato, 12, 0.7f);
    a.hold(drone, 32, Arranger::times(cadence, 2), 1, 0.5f);
    seq.pattern(lead, 32, lead_y);
    // 40-43 the vamp winds down.
    groove(40, 3);
    a.arpeggiate(bass, 40, {vamp_bass[0], vamp_bass[1], vamp_bass[2]}, bass_drive);
    a.arpeggiate(oud, 40, {vamp[0], vamp[1], vamp[2], vamp[3]}, ostinato, 0, 0.7f);
    seq.pattern(lead, 40,
                "E5 - - - F5 - G#5 - - - F5 - E5 - - - | F5 - - - E5 - - - - - - - - - - -");
    // 44: last E, left to ring.
    seq.pattern(kick, 43, "X...............");
    seq.pattern(dum, 43, "X...............");
    seq.note(bass, 43 * 4, 2.0, 40);
    a.hold(drone, 43, {a.chord("E2 B2 E3 G#3")}, 1, 0.8f, 0.5);
    seq.note(oud, 43 * 4, 2.0, 52);
    seq.note(oud, 43 * 4 + 0.5, 2.0, 59);
    seq.note(oud, 43 * 4 + 1.0, 2.0, 64);

    return {std::move(seq), 46, 0xDE5E47, 1.5f};
}

}  // namespace treadfire::sound::songs
