// SPDX-License-Identifier: MIT
// Forest: upbeat and bright. G major, 128 BPM, four-on-the-floor with a
// bouncing octave bass, a plucked arpeggio and a square-wave lead.
#include <utility>

#include "sound/Arranger.hpp"
#include "sound/Instruments.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound::songs {

// Writes the arrangement into one sequencer: tracks and mix settings first, then chords and step
// strings, then the sections from bar 0 to bar 40. Drum strings have sixteen steps to a bar, while
// the melodies and the bass shape have eight. Chord sequences last four bars and lead phrases
// eight, so the eight-bar sections double the chords. Those sections also play the snare backbeat
// for seven bars and leave the eighth to the fill. Bars are absolute numbers, so making one
// section longer means moving everything after it.
Song forest() {
    namespace in = instruments;
    Sequencer seq(128.0f);
    const int kick = seq.add_track(in::kick(1.0f, 0.32f), {.gain = 0.7f});
    const int snare =
        seq.add_track(in::snare(190.0f, 0.16f), {.gain = 0.55f, .reverb_send = 0.25f});
    const int clap = seq.add_track(in::clap(), {.gain = 0.35f, .pan = 0.1f, .reverb_send = 0.3f});
    const int hat = seq.add_track(in::hat(false), {.gain = 0.28f, .pan = 0.3f});
    const int ohat = seq.add_track(in::hat(true), {.gain = 0.2f, .pan = -0.25f});
    const int bass =
        seq.add_track(in::bass(300.0f, 1400.0f, 0.12f), {.gain = 0.5f, .ducked = true});
    const int arp = seq.add_track(
        in::pluck(3200.0f, 0.13f),
        {.gain = 0.3f, .pan = -0.35f, .delay_send = 0.3f, .reverb_send = 0.2f, .ducked = true});
    const int pad = seq.add_track(
        in::pad(1600.0f), {.gain = 0.22f, .pan = 0.2f, .reverb_send = 0.4f, .ducked = true});
    const int lead =
        seq.add_track(in::lead(Wave::Square, 0.25f, 4200.0f, 15.0f),
                      {.gain = 0.33f, .pan = 0.1f, .delay_send = 0.22f, .reverb_send = 0.25f});
    const int bell =
        seq.add_track(in::bell(2.0f, 1.2f, 0.9f),
                      {.gain = 0.18f, .pan = 0.45f, .delay_send = 0.35f, .reverb_send = 0.3f});
    // The kick's track number makes it the trigger, so the track must exist by now. Bass, arpeggio
    // and pad are the tracks marked as ducked; the lead, bell and drums are not.
    seq.set_duck(kick, 0.55f, 0.22f);
    seq.set_delay(0.75f, 0.35f, 3800.0f);
    seq.set_reverb(0.55f, 0.45f);

    Arranger a(seq);
    using C = std::vector<Chord>;
    // The chords are inverted to stay between G3 and F#4, so the harmony changes with small steps.
    // The roots come from the bass list below, which must keep the same order: G, D, E, C.
    const C verse = {a.chord("G3 B3 D4"), a.chord("A3 D4 F#4"), a.chord("G3 B3 E4"),
                     a.chord("G3 C4 E4")};
    const C chorus = {a.chord("G3 B3 E4"), a.chord("G3 C4 E4"), a.chord("G3 B3 D4"),
                      a.chord("A3 D4 F#4")};
    const C verse_bass = {{43}, {38}, {40}, {36}};   // G2 D2 E2 C2
    const C chorus_bass = {{40}, {36}, {43}, {38}};  // E2 C2 G2 D2

    const char* arp_shape = "0 1 2 3 2 1 0 1 2 3 4 3 2 1 2 1";
    const char* bass_shape = "0 - 1 0 . 0 1 0";
    const char* lead_a =
        "G4 - B4 D5 - B4 A4 G4 | F#4 - A4 D5 - - C5 B4 | E4 - G4 B4 - A4 G4 F#4 | E4 - - D4 E4 "
        "G4 - - | G4 - B4 D5 - E5 D5 B4 | A4 - F#4 A4 - D5 C5 A4 | B4 - G4 E4 - G4 A4 B4 | C5 - "
        "B4 - A4 - G4 -";
    const char* lead_b =
        "B4 - - - E5 - D5 B4 | C5 - - - E5 - G5 E5 | D5 - - B4 - - G4 - | A4 - B4 - C5 - D5 - "
        "| E5 - - D5 B4 - G4 B4 | C5 - E5 - G5 - E5 C5 | D5 - B4 - G4 - B4 D5 | F#5 - - - E5 - "
        "D5 -";
    // One hit on each beat: steps 0, 4, 8 and 12 of sixteen.
    const char* four = "X...x...X...x...";
    const char* backbeat = "....X.......X...";
    const char* hats = "o.x.o.x.o.x.o.x.";
    // Steps 2, 6, 10 and 14 fall halfway between the kicks.
    const char* offbeat = "..x...x...x...x.";
    // Keeps the backbeat's hits on steps 4 and 12, then fills the last beat, so it can replace a
    // backbeat bar without losing the pulse.
    const char* fill = "....X.......XoXX";

    // 0-3 intro: arpeggio and hats, a snare roll into the drop.
    a.arpeggiate(arp, 0, verse, arp_shape, 0, 0.7f);
    a.repeat(hat, 0, 3, hats, 0.7f);
    // The hats stop after bar 2, which leaves this bar's roll exposed. It doubles its rate for the
    // last four steps.
    seq.pattern(snare, 3, "o.o.o.o.x.x.xxXX", 0, 0.55f);
    // 4-11 verse.
    a.repeat(kick, 4, 8, four);
    a.repeat(snare, 4, 7, backbeat);
    seq.pattern(snare, 11, fill);
    a.repeat(clap, 4, 8, backbeat);
    a.repeat(hat, 4, 8, hats);
    a.arpeggiate(bass, 4, Arranger::times(verse_bass, 2), bass_shape);
    a.arpeggiate(arp, 4, Arranger::times(verse, 2), arp_shape, 0, 0.8f);
    seq.pattern(lead, 4, lead_a);
    // 12-19 chorus: open hats, pad, bells doubling the lead an octave up.
    a.repeat(kick, 12, 8, four);
    a.repeat(snare, 12, 7, backbeat);
    seq.pattern(snare, 19, fill);
    a.repeat(clap, 12, 8, backbeat);
    a.repeat(hat, 12, 8, hats);
    a.repeat(ohat, 12, 8, offbeat);
    a.arpeggiate(bass, 12, Arranger::times(chorus_bass, 2), bass_shape);
    a.arpeggiate(arp, 12, Arranger::times(chorus, 2), arp_shape, 12, 0.6f);
    a.hold(pad, 12, Arranger::times(chorus, 2));
    seq.pattern(lead, 12, lead_b);
    seq.pattern(bell, 12, lead_b, 12, 0.7f);
    // 20-23 breakdown: no drums, the pad and arpeggio carry a quiet verse.
    a.hold(pad, 20, verse);
    a.arpeggiate(arp, 20, verse, arp_shape, 0, 0.75f);
    // These are the first four bars of lead_a written out. The full phrase lasts eight and would
    // run on into the verse at bar 24.
    seq.pattern(bell, 20,
                "G4 - B4 D5 - B4 A4 G4 | F#4 - A4 D5 - - C5 B4 | E4 - G4 B4 - A4 G4 F#4 | E4 - - "
                "D4 E4 G4 - -",
                12, 0.8f);
    // The bass waits until bar 22 and then holds one note a bar, E2 and C2, the roots of the
    // verse's third and fourth chords.
    a.arpeggiate(bass, 22, {{40}, {36}}, "0 - - - - - - -");
    seq.pattern(snare, 23, "x.x.x.x.xxxxXXXX", 0, 0.85f);
    // 24-31 verse again, fuller: the bells answer the lead.
    a.repeat(kick, 24, 8, four);
    a.repeat(snare, 24, 7, backbeat);
    seq.pattern(snare, 31, fill);
    a.repeat(clap, 24, 8, backbeat);
    a.repeat(hat, 24, 8, hats);
    a.repeat(ohat, 24, 8, offbeat, 0.7f);
    a.arpeggiate(bass, 24, Arranger::times(verse_bass, 2), bass_shape);
    a.arpeggiate(arp, 24, Arranger::times(verse, 2), arp_shape, 0, 0.8f);
    a.hold(pad, 24, Arranger::times(verse, 2), 1, 0.7f);
    seq.pattern(lead, 24, lead_a);
    seq.pattern(bell, 24, lead_a, 12, 0.5f);
    // 32-39 last chorus.
    a.repeat(kick, 32, 8, four);
    a.repeat(snare, 32, 7, backbeat);
    seq.pattern(snare, 39, fill);
    a.repeat(clap, 32, 8, backbeat);
    a.repeat(hat, 32, 8, hats);
    a.repeat(ohat, 32, 8, offbeat);
    a.arpeggiate(bass, 32, Arranger::times(chorus_bass, 2), bass_shape);
    a.arpeggiate(arp, 32, Arranger::times(chorus, 2), arp_shape, 12, 0.6f);
    a.hold(pad, 32, Arranger::times(chorus, 2));
    seq.pattern(lead, 32, lead_b);
    seq.pattern(bell, 32, lead_b, 12, 0.7f);
    // 40: the home chord, left to ring out over the last bars.
    seq.pattern(kick, 40, "X...............");
    seq.pattern(ohat, 40, "X...............");
    // Single notes are placed in beats, not bars: 40 * 4 is beat 160, which at 128 BPM falls 75
    // seconds in. Note 43 is G2, and the 67 and 79 below are G4 and G5.
    seq.note(bass, 40 * 4, 3.0, 43);
    a.hold(pad, 40, {a.chord("G3 B3 D4 G4")}, 1, 0.9f, 0.6);
    seq.note(lead, 40 * 4, 2.0, 67);
    seq.note(bell, 40 * 4, 2.0, 79, 0.8f);

    // The song takes over the sequencer here, so every note must have been added before this line.
    return {std::move(seq), 43, 0xF0457, 1.5f};
}

}  // namespace treadfire::sound::songs
