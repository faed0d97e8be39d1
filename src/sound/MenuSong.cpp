// SPDX-License-Identifier: MIT
// Menu: calm and warm, for choosing and waiting. D major, 80 BPM, no kick:
// a slow pad, a plucked-string arpeggio, a soft sine sub and a bell tune,
// with a light shaker in the middle part only.
#include <utility>

#include "sound/Arranger.hpp"
#include "sound/Instruments.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound::songs {

Song menu() {
    namespace in = instruments;
    Sequencer seq(80.0f);
    const int pad =
        seq.add_track(in::pad(1000.0f), {.gain = 0.32f, .pan = -0.1f, .reverb_send = 0.5f});
    const int strings =
        seq.add_track(in::string_pluck(0.45f, 0.995f),
                      {.gain = 0.34f, .pan = 0.3f, .delay_send = 0.3f, .reverb_send = 0.35f});
    const int sub = seq.add_track(in::sub_bass(), {.gain = 0.3f});
    const int bell =
        seq.add_track(in::bell(2.0f, 1.2f, 1.6f),
                      {.gain = 0.3f, .pan = -0.25f, .delay_send = 0.4f, .reverb_send = 0.45f});
    const int shaker =
        seq.add_track(in::shaker(), {.gain = 0.14f, .pan = 0.4f, .reverb_send = 0.25f});
    const int tom = seq.add_track(in::tom(110.0f, 0.4f), {.gain = 0.22f, .reverb_send = 0.4f});
    seq.set_delay(0.75f, 0.45f, 2800.0f);
    seq.set_reverb(0.8f, 0.4f);

    Arranger a(seq);
    using C = std::vector<Chord>;
    const C prog = {a.chord("D3 F#3 A3 E4"), a.chord("B2 D3 F#3 A3"), a.chord("G2 B2 D3 F#3"),
                    a.chord("A2 C#3 E3 G3")};
    const C roots = {{38}, {35}, {31}, {33}};  // D2 B1 G1 A1
    const char* roll = "0 1 2 3 2 1 2 3";
    const char* tune_a =
        "F#5 - - E5 D5 - - - | B4 - - - A4 - - - | D5 - - E5 F#5 - A5 - | E5 - - - - - - - | F#5 "
        "- - E5 D5 - - - | B4 - - D5 E5 - - - | D5 - - B4 A4 - - - | A4 - - - - - - -";
    const char* tune_b =
        "A5 - - - F#5 - - - | F#5 - E5 - D5 - - - | G5 - - F#5 E5 - D5 - | E5 - - - - - - - | A5 "
        "- - - B5 - A5 - | F#5 - - - D5 - - - | E5 - - D5 B4 - - - | D5 - - - - - - -";
    const char* shakes = "o.x.o.x.o.x.o.x.";
    const char* heart = "x.......o...o...";

    // 0-3 the pad alone, the strings joining.
    a.hold(pad, 0, prog, 1, 0.7f);
    a.arpeggiate(strings, 2, {prog[2], prog[3]}, roll, 12, 0.6f);
    // 4-11 the tune on bells over the sub.
    a.hold(pad, 4, Arranger::times(prog, 2), 1, 0.8f);
    a.hold(sub, 4, Arranger::times(roots, 2), 1, 0.9f, 0.9);
    a.arpeggiate(strings, 4, Arranger::times(prog, 2), roll, 12, 0.75f);
    seq.pattern(bell, 4, tune_a, 0, 0.8f);
    // 12-19 a gentle pulse: shaker and a soft low tom, the second tune.
    a.hold(pad, 12, Arranger::times(prog, 2), 1, 0.8f);
    a.hold(sub, 12, Arranger::times(roots, 2), 1, 0.9f, 0.9);
    a.arpeggiate(strings, 12, Arranger::times(prog, 2), roll, 12, 0.8f);
    a.repeat(shaker, 12, 8, shakes, 0.8f);
    a.repeat(tom, 12, 8, heart, 0.8f);
    seq.pattern(bell, 12, tune_b, 0, 0.85f);
    // 20-27 back to the first tune, thinning out.
    a.hold(pad, 20, Arranger::times(prog, 2), 1, 0.75f);
    a.hold(sub, 20, Arranger::times(roots, 2), 1, 0.8f, 0.9);
    a.arpeggiate(strings, 20, prog, roll, 12, 0.65f);
    seq.pattern(bell, 20, tune_a, 0, 0.7f);
    // 28: the home chord rings out.
    a.hold(pad, 28, {prog[0]}, 1, 0.7f, 0.9);
    seq.note(sub, 28 * 4, 3.0, 38, 0.8f);
    seq.note(bell, 28 * 4, 1.0, 74, 0.6f);

    return {std::move(seq), 30, 0x3E7u, 2.5f};
}

}  // namespace treadfire::sound::songs
