// SPDX-License-Identifier: MIT
#pragma once
// The instrument set the music uses: drums made from noise and swept sines,
// and pitched voices made from the oscillators, filters and envelopes.
#include "sound/Instrument.hpp"
#include "sound/Oscillator.hpp"

namespace treadfire::sound::instruments {

// Drums (pitch ignored).
Instrument kick(float punch = 1.0f, float decay = 0.35f);
Instrument snare(float tone_hz = 185.0f, float decay = 0.18f);
Instrument clap();
Instrument hat(bool open);
Instrument shaker();
Instrument rim();
// A tuned hand drum or tom: sine with a pitch drop.
Instrument tom(float hz, float decay = 0.3f);

// Pitched voices.
// Filtered saw plus a square one octave down; the filter opens on each note.
Instrument bass(float cutoff = 400.0f, float env_amount = 1800.0f, float decay = 0.18f);
// Pure sine sub with a soft attack; for airy tracks.
Instrument sub_bass();
// Two slightly detuned oscillators with delayed vibrato.
Instrument lead(Wave wave, float duty, float cutoff, float vibrato_cents = 18.0f);
// Short bright pluck for arpeggios.
Instrument pluck(float cutoff = 3500.0f, float decay = 0.16f);
// Two-operator FM bell; long ringing tail.
Instrument bell(float ratio = 3.5f, float index = 2.5f, float decay = 1.6f);
// Slow, wide detuned saws behind a soft low-pass.
Instrument pad(float cutoff = 1400.0f);
// Wind: pink noise through a narrow band-pass that drifts around the
// note's pitch; slow to rise and fall.
Instrument wind();
// Plucked string (Karplus-Strong): a noise burst in a tuned, damped loop.
Instrument string_pluck(float brightness = 0.6f, float decay = 0.996f);

}  // namespace treadfire::sound::instruments
