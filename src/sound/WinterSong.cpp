// SPDX-License-Identifier: MIT
// Winter: cool and airy. A minor with open ninth and major-seventh chords,
// 96 BPM in half time, glassy FM bells through a long echo, a soft sine sub
// and a slow pad.
#include <utility>

#include "sound/Arranger.hpp"
#include "sound/Instruments.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound::songs {

Song winter() {
    namespace in = instruments;
    Sequencer seq(96.0f);
    const int kick = seq.add_track(in::kick(0.7f, 0.4f), {.gain = 0.6f});
    const int rim =
        seq.add_track(in::snare(220.0f, 0.22f),
                      {.gain = 0.28f, .pan = -0.1f, .delay_send = 0.15f, .reverb_send = 0.6f});
    const int shaker =
        seq.add_track(in::shaker(), {.gain = 0.22f, .pan = 0.35f, .reverb_send = 0.2f});
    const int sub = seq.add_track(in::sub_bass(), {.gain = 0.3f, .ducked = true});
    const int pad =
        seq.add_track(in::pad(1100.0f), {.gain = 0.3f, .reverb_send = 0.5f, .ducked = true});
    const int bell =
        seq.add_track(in::bell(2.0f, 1.6f, 1.8f),
                      {.gain = 0.36f, .pan = 0.2f, .delay_send = 0.45f, .reverb_send = 0.45f});
    const int glass =
        seq.add_track(in::bell(3.5f, 0.8f, 0.7f),
                      {.gain = 0.14f, .pan = -0.5f, .delay_send = 0.5f, .reverb_send = 0.5f});
    const int lead =
        seq.add_track(in::lead(Wave::Triangle, 0.5f, 3000.0f, 12.0f),
                      {.gain = 0.36f, .pan = 0.05f, .delay_send = 0.35f, .reverb_send = 0.45f});
    const int wind = seq.add_track(in::wind(), {.gain = 0.3f, .pan = -0.2f, .reverb_send = 0.6f});
    seq.set_duck(kick, 0.35f, 0.35f);
    seq.set_delay(0.75f, 0.5f, 3000.0f);
    seq.set_reverb(0.85f, 0.3f);

    Arranger a(seq);
    using C = std::vector<Chord>;
    const C prog = {a.chord("A3 C4 E4 B4"), a.chord("F3 A3 E4 B4"), a.chord("G3 C4 E4 B4"),
                    a.chord("G3 D4 A4 B4")};
    const C roots = {{45}, {41}, {36}, {43}};  // A2 F2 C2 G2
    const char* mel_a =
        "E5 - - B5 - - A5 - | G5 - - - - - E5 - | C5 - - G5 - - E5 - | D5 - - - B4 - - - | E5 - "
        "- B5 - - C6 - | A5 - - - G5 - E5 - | G5 - - E5 - - D5 - | E5 - - - - - - -";
    const char* mel_b =
        "A4 - C5 - E5 - - - | F5 - E5 - C5 - - - | E5 - D5 - C5 - B4 - | A4 - - - - - - - | A4 "
        "- C5 - E5 - G5 - | A5 - - - G5 - E5 - | G5 - - - E5 - D5 - | E5 - - - - - - -";
    const char* shimmer = "0 2 4 6 5 3 1 3 0 2 4 6 7 5 3 1";
    const char* half_kick = "X.........x.....";
    const char* half_snare = "........X.......";
    const char* shakes = "oxoxoxoxoxoxoxox";

    // 0-3 intro: the pad alone, the bells entering.
    a.hold(pad, 0, prog, 1, 0.8f);
    seq.pattern(bell, 2, "E5 - - B5 - - A5 - | G5 - - - - - - -", 0, 0.7f);
    // Wind drifting through the quiet parts.
    seq.note(wind, 0, 14.0, 84, 0.8f);
    seq.note(wind, 20 * 4, 14.0, 88, 0.8f);
    seq.note(wind, 29 * 4, 8.0, 81, 0.7f);
    // 4-11 the sub and shaker join; bells take the tune.
    a.hold(pad, 4, Arranger::times(prog, 2));
    a.hold(sub, 4, Arranger::times(roots, 2), 1, 1.0f, 0.9);
    a.repeat(shaker, 4, 8, shakes, 0.8f);
    seq.pattern(bell, 4, mel_a);
    // 12-19 half-time drums, a glassy arpeggio and the soft lead.
    a.hold(pad, 12, Arranger::times(prog, 2), 1, 0.8f);
    a.hold(sub, 12, Arranger::times(roots, 2), 1, 1.0f, 0.9);
    a.repeat(kick, 12, 8, half_kick);
    a.repeat(rim, 12, 8, half_snare);
    a.repeat(shaker, 12, 8, shakes);
    a.arpeggiate(glass, 12, Arranger::times(prog, 2), shimmer, 12, 0.8f);
    seq.pattern(lead, 12, mel_b);
    // 20-23 a breath: pad and bells only.
    a.hold(pad, 20, prog);
    seq.pattern(bell, 20,
                "C6 - - B5 - - G5 - | A5 - - - E5 - - - | G5 - - E5 - - C5 - | D5 - - - - - - -", 0,
                0.8f);
    a.arpeggiate(glass, 22, {prog[2], prog[3]}, shimmer, 12, 0.5f);
    // 24-29 everything, the bells and lead together.
    a.hold(pad, 24, {prog[0], prog[1], prog[2], prog[3], prog[0], prog[1]});
    a.hold(sub, 24, {roots[0], roots[1], roots[2], roots[3], roots[0], roots[1]}, 1, 1.0f, 0.9);
    a.repeat(kick, 24, 6, half_kick);
    a.repeat(rim, 24, 6, half_snare);
    a.repeat(shaker, 24, 6, shakes);
    a.arpeggiate(glass, 24, {prog[0], prog[1], prog[2], prog[3], prog[0], prog[1]}, shimmer, 12,
                 0.7f);
    seq.pattern(bell, 24, mel_a);
    seq.pattern(lead, 24,
                "A4 - C5 - E5 - - - | F5 - E5 - C5 - - - | E5 - D5 - C5 - B4 - | A4 - - - - - - - "
                "| A4 - C5 - E5 - G5 - | A5 - - - - - - -",
                0, 0.8f);
    // 30: the home chord rings out.
    a.hold(pad, 30, {a.chord("A3 C4 E4 B4")}, 1, 0.9f, 0.9);
    seq.note(sub, 30 * 4, 3.0, 45);
    seq.note(bell, 30 * 4, 1.0, 81, 0.8f);
    seq.note(glass, 30 * 4 + 1, 1.0, 88, 0.6f);

    return {std::move(seq), 32, 0x717E4, 2.0f};
}

}  // namespace treadfire::sound::songs
