// SPDX-License-Identifier: MIT
#include "sound/Instruments.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <vector>

#include "sound/Biquad.hpp"
#include "sound/Envelope.hpp"
#include "sound/FastMath.hpp"
#include "sound/Fingerprint.hpp"
#include "sound/Noise.hpp"
#include "sound/OnePole.hpp"

namespace treadfire::sound::instruments {
namespace {

// Builds each instrument as a closure that renders one note into the buffer it is given.
// Oscillators, filters, noise and envelopes are locals of that call, so notes share no state and
// the same parameters and seed repeat the same samples. Drums, plucks and bells fade by a constant
// factor per sample, whereas the sustained voices and the plucked string run an Envelope that is
// released at a sample index worked out from the gate. Each voice finishes with seal_end. The
// public makers pass their settings both to the voice and to with_recipe, which hashes them for
// the cache key.
constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

float fs(const VoiceParams& v) {
    return static_cast<float>(v.sample_rate);
}

// Exponential decay factor per sample for a time constant of `tau` seconds.
float decay_coef(float tau, float rate) {
    // After tau seconds the level is down to 1/e, about 37%. For 0.028 s at 44100 Hz that is a
    // factor near 0.9992 per sample. The floor turns a tau of zero into an immediate drop instead
    // of a division by zero.
    return std::exp(-1.0f / std::max(1e-4f, tau * rate));
}

// A short fade over the last samples so any voice ends at zero, even one
// whose tail was cut short.
void seal_end(std::span<float> out, float rate) {
    // About 882 samples at 44100 Hz, but never more than a quarter of the note. A buffer of fewer
    // than four samples gives n = 0, so the loop is skipped and nothing is divided by zero.
    const std::size_t n =
        std::min<std::size_t>(out.size() / 4, static_cast<std::size_t>(rate * 0.02f));
    // Runs backwards from the last sample, which is multiplied by exactly 0.
    for (std::size_t i = 0; i < n; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// The voices themselves; the public makers below add their recipes.

Instrument kick_voice(float punch, float decay) {
    // Settings are captured by value because the closure outlives this call.
    return {[punch, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                OnePole click_hp(2500.0f, v.sample_rate);
                float phase = 0.0f, amp = 1.0f, pitch_env = 1.0f, click = 1.0f;
                // The buffer lasts at least 1.5 * decay, which is 3.3 of these time constants, so
                // up to about 4% of the level can remain at the end for seal_end to fade.
                const float amp_c = decay_coef(decay * 0.45f, rate);
                const float pitch_c = decay_coef(0.028f, rate);
                const float click_c = decay_coef(0.0025f, rate);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // The pitch drop makes the thump: with punch 1 it starts at 166 Hz, passes
                    // about 90 Hz after 28 ms and settles at 46 Hz.
                    const float hz = 46.0f + 120.0f * punch * pitch_env;
                    phase += hz / rate;
                    // Phase is counted in cycles. One subtraction is enough as long as the
                    // frequency stays below the sample rate.
                    if (phase >= 1.0f) phase -= 1.0f;
                    float s = fast_sin_cycles(phase) * amp;
                    s += click_hp.highpass(noise.white()) * click * 0.35f * punch;
                    // Velocity is applied after the saturation, so a soft hit keeps the tone of a
                    // hard one and is only quieter.
                    out[i] = fast_tanh(1.6f * s) * v.velocity;
                    amp *= amp_c;
                    pitch_env *= pitch_c;
                    click *= click_c;
                }
                seal_end(out, rate);
            },
            decay * 1.5f};
}

// Mixes a short sine, the drum's body, with noise that rings longer or shorter according to
// `decay`. The sine's own fade is fixed at 45 ms.
Instrument snare_voice(float tone_hz, float decay) {
    return {[tone_hz, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                Biquad bp(FilterMode::BandPass, 3200.0f, 0.6f, v.sample_rate);
                Biquad hp(FilterMode::HighPass, 900.0f, 0.7f, v.sample_rate);
                float phase = 0.0f, tone = 1.0f, body = 1.0f;
                const float tone_c = decay_coef(0.045f, rate);
                const float body_c = decay_coef(decay * 0.4f, rate);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // The tone starts 40% sharp and sinks to tone_hz: 190 Hz begins at 266 Hz.
                    phase += tone_hz * (1.0f + 0.4f * tone) / rate;
                    if (phase >= 1.0f) phase -= 1.0f;
                    // One draw feeds both filters, so they shape the same noise. A second draw
                    // would shift the sequence and change every later sample.
                    const float n = noise.white();
                    float s = fast_sin_cycles(phase) * tone * 0.55f;
                    s += (bp.process(n) * 1.6f + hp.process(n) * 0.5f) * body;
                    out[i] = s * v.velocity * 0.8f;
                    tone *= tone_c;
                    body *= body_c;
                }
                seal_end(out, rate);
            },
            decay * 1.5f};
}

Instrument clap_voice() {
    return {[](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                Biquad bp(FilterMode::BandPass, 1300.0f, 1.1f, v.sample_rate);
                // In the 9 ms between slaps the burst falls to about 22%, low enough for the next
                // one to stand out.
                const float burst_c = decay_coef(0.006f, rate);
                const float tail_c = decay_coef(0.06f, rate);
                // At 44100 Hz this is 396 samples, so the slaps start at 0, 396 and 792 and the
                // tail at 1188, about 27 ms in.
                const std::size_t gap = static_cast<std::size_t>(rate * 0.009f);
                float env = 0.0f, tail = 0.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // Three quick slaps, then the room.
                    if (i == 0 || i == gap || i == 2 * gap) env = 1.0f;
                    if (i == 3 * gap) tail = 0.9f;
                    // Taking the larger value instead of the sum keeps the tail from stacking on
                    // what is left of the last slap.
                    const float e = std::max(env, tail);
                    out[i] = bp.process(noise.white()) * e * 2.2f * v.velocity;
                    env *= burst_c;
                    tail *= tail_c;
                }
                seal_end(out, rate);
            },
            0.3f};
}

Instrument hat_voice(bool open) {
    return {[open](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                Biquad hp(FilterMode::HighPass, 7000.0f, 0.8f, v.sample_rate);
                Biquad bp(FilterMode::BandPass, 10500.0f, 1.2f, v.sample_rate);
                // Open and closed hats share the same filters and differ only in this fade, 90 ms
                // against 18 ms, and in the tail that makes room for it.
                const float c = decay_coef(open ? 0.09f : 0.018f, rate);
                float env = 1.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const float n = noise.white();
                    out[i] = (hp.process(n) * 0.6f + bp.process(n)) * env * v.velocity * 0.7f;
                    env *= c;
                }
                seal_end(out, rate);
            },
            open ? 0.4f : 0.1f};
}

Instrument shaker_voice() {
    return {[](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                Biquad bp(FilterMode::BandPass, 6500.0f, 1.4f, v.sample_rate);
                const auto attack = static_cast<std::size_t>(rate * 0.012f);
                const float c = decay_coef(0.03f, rate);
                float env = 1.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // With an attack of 0 samples the comparison is already false, so the division
                    // is never reached.
                    const float a =
                        i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
                    out[i] = bp.process(noise.white()) * a * env * v.velocity * 1.2f;
                    // The fade waits for the ramp to finish. If both ran together, the level at
                    // the end of the 12 ms ramp would be only about two thirds.
                    if (i >= attack) env *= c;
                }
                seal_end(out, rate);
            },
            0.15f};
}

Instrument rim_voice() {
    return {[](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                Biquad bp(FilterMode::BandPass, 2200.0f, 3.0f, v.sample_rate);
                const float c = decay_coef(0.012f, rate);
                float env = 1.0f, phase = 0.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // The pitch is fixed at 820 Hz; the note's frequency is not used here, nor in
                    // the other drum voices.
                    phase += 820.0f / rate;
                    if (phase >= 1.0f) phase -= 1.0f;
                    const float s =
                        fast_sin_cycles(phase) * 0.6f + bp.process(noise.white()) * 2.0f;
                    out[i] = s * env * v.velocity * 0.7f;
                    env *= c;
                }
                seal_end(out, rate);
            },
            0.08f};
}

Instrument tom_voice(float hz, float decay) {
    return {[hz, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                // The stick noise sits two octaves above the drum's pitch and, with a 4 ms fade,
                // colours only the strike.
                Biquad bp(FilterMode::BandPass, hz * 4.0f, 1.0f, v.sample_rate);
                const float amp_c = decay_coef(decay * 0.4f, rate);
                const float pitch_c = decay_coef(0.04f, rate);
                const float hit_c = decay_coef(0.004f, rate);
                float amp = 1.0f, pitch = 1.0f, hit = 1.0f, phase = 0.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // A 100 Hz tom starts at 160 Hz and slides down to 100 Hz.
                    phase += hz * (1.0f + 0.6f * pitch) / rate;
                    if (phase >= 1.0f) phase -= 1.0f;
                    const float s = fast_sin_cycles(phase) * amp + bp.process(noise.white()) * hit;
                    out[i] = fast_tanh(1.3f * s) * v.velocity;
                    amp *= amp_c;
                    pitch *= pitch_c;
                    hit *= hit_c;
                }
                seal_end(out, rate);
            },
            decay * 1.5f};
}

Instrument bass_voice(float cutoff, float env_amount, float decay) {
    return {[cutoff, env_amount, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Oscillator saw(Wave::Saw, 0.5f, v.sample_rate);
                Oscillator sub(Wave::Square, 0.5f, v.sample_rate);
                saw.set_frequency(v.frequency);
                // The square runs an octave below the saw and gives the note its weight.
                sub.set_frequency(v.frequency * 0.5f);
                Biquad lp(FilterMode::LowPass, cutoff, 1.3f, v.sample_rate);
                // Attack, decay, sustain level and release, in that order. The 0.05 s release fits
                // inside the 0.1 s tail, so the envelope reaches zero before the buffer ends.
                Envelope amp({0.003f, 0.25f, 0.65f, 0.05f}, v.sample_rate);
                amp.gate_on();
                const auto gate = static_cast<std::size_t>(v.gate * rate);
                const float env_c = decay_coef(decay, rate);
                float fenv = 1.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // Tested before amp.next(), so the release begins on this very sample. If the
                    // buffer ends before the gate does, the release never starts and seal_end
                    // alone closes the note.
                    if (i == gate) amp.gate_off();
                    // Updated every 16 samples to save work, and at sample 0 before the filter is
                    // first used. Velocity also opens the filter: with cutoff 300 and amount 1400,
                    // a full-strength note starts at 1700 Hz and one at half strength at 1000 Hz.
                    if ((i & 15) == 0) lp.set_cutoff(cutoff + env_amount * fenv * v.velocity);
                    const float s = saw.next() * 0.7f + sub.next() * 0.45f;
                    out[i] = lp.process(s) * amp.next() * v.velocity * 0.8f;
                    fenv *= env_c;
                }
                seal_end(out, rate);
            },
            0.1f};
}

Instrument sub_bass_voice() {
    return {[](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Oscillator sine(Wave::Sine, 0.5f, v.sample_rate);
                Oscillator tri(Wave::Triangle, 0.5f, v.sample_rate);
                sine.set_frequency(v.frequency);
                // A faint triangle an octave up adds overtones; the sine alone has none.
                tri.set_frequency(v.frequency * 2.0f);
                // The 30 ms attack gives a soft start, and the 0.25 s release still ends within
                // the 0.35 s tail.
                Envelope amp({0.03f, 0.4f, 0.8f, 0.25f}, v.sample_rate);
                amp.gate_on();
                const auto gate = static_cast<std::size_t>(v.gate * rate);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (i == gate) amp.gate_off();
                    out[i] = (sine.next() + tri.next() * 0.12f) * amp.next() * v.velocity * 0.9f;
                }
                seal_end(out, rate);
            },
            0.35f};
}

Instrument lead_voice(Wave wave, float duty, float cutoff, float vibrato_cents) {
    return {[wave, duty, cutoff, vibrato_cents](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Oscillator a(wave, duty, v.sample_rate);
                Oscillator b(wave, duty, v.sample_rate);
                // Starting the second oscillator part-way through its cycle keeps the two waves
                // from lining up at the note's start.
                b.set_phase(0.37f);
                Biquad lp(FilterMode::LowPass, cutoff, 0.9f, v.sample_rate);
                Envelope amp({0.006f, 0.2f, 0.72f, 0.12f}, v.sample_rate);
                amp.gate_on();
                const auto gate = static_cast<std::size_t>(v.gate * rate);
                const auto vib_start = static_cast<std::size_t>(rate * 0.18f);
                // Seven cents is a factor of about 1.004: at 440 Hz the second oscillator runs at
                // 441.8 Hz, and the pair beats slightly under twice a second.
                const float detune = std::pow(2.0f, 7.0f / 1200.0f);
                // Converts cents to a fraction of the frequency: 15 cents gives about 0.0087, or
                // 0.87% either way.
                const float vib_depth = std::pow(2.0f, vibrato_cents / 1200.0f) - 1.0f;
                float vib_phase = 0.0f, vib_amt = 0.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (i == gate) amp.gate_off();
                    // Pitch is refreshed every 8 samples, and the 8 in the fade's step matches
                    // this mask, so the two must change together. The fade then takes 0.3 s, from
                    // 0.18 s to 0.48 s into the note.
                    if ((i & 7) == 0) {
                        // Vibrato fades in on long notes only, like a player would.
                        if (i > vib_start) vib_amt = std::min(1.0f, vib_amt + 8.0f / (rate * 0.3f));
                        const float vib = 1.0f + vib_depth * vib_amt * fast_sin_cycles(vib_phase);
                        a.set_frequency(v.frequency * vib);
                        b.set_frequency(v.frequency * vib * detune);
                    }
                    // Left unwrapped because fast_sin_cycles drops whole cycles itself.
                    vib_phase += 5.5f / rate;
                    const float s = a.next() * 0.6f + b.next() * 0.4f;
                    out[i] = lp.process(s) * amp.next() * v.velocity * 0.7f;
                }
                seal_end(out, rate);
            },
            0.25f};
}

// The gate does not shape this voice: the note fades at its own rate, and a longer gate only
// lengthens the buffer.
Instrument pluck_voice(float cutoff, float decay) {
    return {[cutoff, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Oscillator tri(Wave::Triangle, 0.5f, v.sample_rate);
                Oscillator sq(Wave::Square, 0.3f, v.sample_rate);
                tri.set_frequency(v.frequency);
                sq.set_frequency(v.frequency);
                Biquad lp(FilterMode::LowPass, cutoff, 1.0f, v.sample_rate);
                const float c = decay_coef(decay, rate);
                const auto attack = static_cast<std::size_t>(rate * 0.002f);
                float env = 1.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // The envelope that sets the volume also closes the filter, so the note
                    // darkens as it fades: with cutoff 3200 it goes from 3800 Hz towards 600 Hz.
                    if ((i & 15) == 0) lp.set_cutoff(600.0f + cutoff * env);
                    const float a =
                        i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
                    const float s = tri.next() * 0.7f + sq.next() * 0.35f;
                    out[i] = lp.process(s) * env * a * v.velocity * 0.7f;
                    env *= c;
                }
                seal_end(out, rate);
            },
            0.5f};
}

// Frequency modulation: a second sine, at `ratio` times the note's frequency, pushes the phase of
// the audible one to create the overtones.
Instrument bell_voice(float ratio, float index, float decay) {
    return {[ratio, index, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                const auto attack = static_cast<std::size_t>(rate * 0.003f);
                const float amp_c = decay_coef(decay * 0.3f, rate);
                // The modulation fades 2.5 times as fast as the volume, so the bright strike gives
                // way to a purer ring.
                const float idx_c = decay_coef(decay * 0.12f, rate);
                float amp = 1.0f, idx = 1.0f, pc = 0.0f, pm = 0.0f;
                const float fc = v.frequency / rate;
                const float fm = v.frequency * ratio / rate;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    pc += fc;
                    pm += fm;
                    if (pc >= 1.0f) pc -= 1.0f;
                    // A single subtraction keeps the phase in range only while frequency * ratio
                    // stays below the sample rate.
                    if (pm >= 1.0f) pm -= 1.0f;
                    // The 0.15 floor leaves some overtones in the ring after the strike has faded.
                    const float mod = fast_sin_cycles(pm) * index * (0.15f + 0.85f * idx);
                    const float a =
                        i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
                    // `mod` is in radians and the sine takes cycles, hence the division by two_pi:
                    // an index of 1.2 shifts the phase by at most 0.19 of a cycle. The sum may
                    // leave 0..1, which fast_sin_cycles accepts.
                    out[i] =
                        fast_sin_cycles(pc + mod * (1.0f / two_pi)) * amp * a * v.velocity * 0.6f;
                    amp *= amp_c;
                    idx *= idx_c;
                }
                seal_end(out, rate);
            },
            decay * 1.5f};
}

Instrument pad_voice(float cutoff) {
    return {[cutoff](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Oscillator a(Wave::Saw, 0.5f, v.sample_rate);
                Oscillator b(Wave::Saw, 0.5f, v.sample_rate);
                Oscillator c(Wave::Triangle, 0.5f, v.sample_rate);
                // The saws lie 9 cents below and above the note. At 220 Hz that is about 218.9 and
                // 221.1 Hz, a slow beat of some 2.3 per second.
                a.set_frequency(v.frequency * std::pow(2.0f, -9.0f / 1200.0f));
                b.set_frequency(v.frequency * std::pow(2.0f, 9.0f / 1200.0f));
                b.set_phase(0.5f);
                c.set_frequency(v.frequency * 0.5f);
                Biquad lp(FilterMode::LowPass, cutoff, 0.8f, v.sample_rate);
                // The attack takes half a second, so a chord held for 0.25 s gets only to half
                // level and is released from there. The 1 s release fits in the 1.2 s tail.
                Envelope amp({0.5f, 0.8f, 0.8f, 1.0f}, v.sample_rate);
                amp.gate_on();
                const auto gate = static_cast<std::size_t>(v.gate * rate);
                float lfo = 0.0f;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (i == gate) amp.gate_off();
                    // At 0.23 Hz one sweep lasts about 4.3 s; a cutoff of 1600 moves between 1040
                    // and 2160 Hz.
                    if ((i & 31) == 0) {
                        // A slow sweep keeps long chords alive.
                        lp.set_cutoff(cutoff * (1.0f + 0.35f * fast_sin_cycles(lfo)));
                    }
                    lfo += 0.23f / rate;
                    const float s = (a.next() + b.next()) * 0.4f + c.next() * 0.3f;
                    out[i] = lp.process(s) * amp.next() * v.velocity * 0.5f;
                }
                seal_end(out, rate);
            },
            1.2f};
}

Instrument wind_voice() {
    return {[](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                // The narrow band around the note's frequency is what gives the noise a pitch.
                Biquad bp(FilterMode::BandPass, v.frequency, 5.0f, v.sample_rate);
                // With sustain at 1 the decay stage ends at once, so its length has no effect. The
                // release is as long as the whole tail.
                Envelope amp({1.5f, 1.0f, 1.0f, 2.0f}, v.sample_rate);
                amp.gate_on();
                const auto gate = static_cast<std::size_t>(v.gate * rate);
                // The sweep's rate and starting point come from the note's seed, so notes with
                // different seeds drift apart. These draws come before the audio's, and reordering
                // them would change the rendered sound.
                const float drift_hz = noise.range(0.07f, 0.13f);
                float drift = noise.uniform();
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (i == gate) amp.gate_off();
                    if ((i & 63) == 0)
                        bp.set_cutoff(v.frequency * (1.0f + 0.45f * fast_sin_cycles(drift)));
                    drift += drift_hz / rate;
                    out[i] = bp.process(noise.pink()) * amp.next() * v.velocity * 2.5f;
                }
                seal_end(out, rate);
            },
            2.0f};
}

Instrument string_pluck_voice(float brightness, float decay) {
    return {[brightness, decay](const VoiceParams& v, std::span<float> out) {
                const float rate = fs(v);
                Noise noise(v.seed);
                // Loop delay = line length - frac + 0.5 (the averaging) = one period.
                const float period = std::max(2.0f, rate / v.frequency - 0.5f);
                // Rounded up to whole samples, with `frac` as the excess. At 440 Hz and 44100 Hz
                // the period is 99.73, so n = 100 and frac = 0.27; the loop delay is 100 - 0.27 +
                // 0.5 = 100.23 samples, one cycle of the note. The floor of 2 above keeps at least
                // two cells in the line.
                const auto n = static_cast<std::size_t>(std::ceil(period));
                const float frac = static_cast<float>(n) - period;
                std::vector<float> line(n, 0.0f);
                // The excitation: noise, softened for a darker, rounder pluck.
                OnePole tone(500.0f + 4000.0f * brightness * v.velocity, v.sample_rate);
                for (float& s : line) s = tone.lowpass(noise.white());
                std::size_t pos = 0;
                float prev = 0.0f;
                Envelope amp({0.001f, 0.01f, 1.0f, 0.08f}, v.sample_rate);
                amp.gate_on();
                // The string rings 0.3 s past the gate before it is damped; with the 0.08 s
                // release this stays within the 0.4 s tail.
                const auto gate = static_cast<std::size_t>((v.gate + 0.3f) * rate);
                const std::size_t len = line.size();
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (i == gate) amp.gate_off();
                    const float cur = line[pos];
                    const std::size_t after = pos + 1 == len ? 0 : pos + 1;
                    // Read before the cell at `pos` is overwritten, so both values still come from
                    // the previous trip round the loop.
                    const float next = line[after];
                    // Averaging damps highs each trip round the loop; the
                    // fraction tunes the loop between whole samples.
                    const float y = (cur * (1.0f - frac) + next * frac);
                    // Here `decay` is a gain for each trip, not a time in seconds, and must not
                    // exceed 1 or the loop could grow. At 440 Hz a value of 0.99 leaves about 1%
                    // after one second; lower notes make fewer trips and ring longer.
                    const float filtered = 0.5f * (y + prev) * decay;
                    // Keeps the value from before the averaging. Storing `filtered` would feed the
                    // filter its own output and upset the half-sample delay the tuning counts on.
                    prev = y;
                    line[pos] = filtered;
                    pos = after;
                    out[i] = cur * amp.next() * v.velocity * 0.9f;
                }
                seal_end(out, rate);
            },
            0.4f};
}

}  // namespace

// Names the kind and settings in the recipe, so that a song's cache key
// changes with any of them.
Instrument with_recipe(std::string_view kind, std::initializer_list<float> settings, Instrument i) {
    // The kind goes in first, so two instruments with equal settings, such as a snare and a tom,
    // still get different recipes.
    std::uint64_t h = fingerprint_of(kind);
    // Settings count in list order, so a new setting must be added to its maker's list too.
    // Constants inside a voice are not hashed: changing one leaves the recipe as it was.
    for (float f : settings) h = fingerprint_add(h, f);
    i.recipe = fingerprint_add(h, i.tail);
    return i;
}

Instrument kick(float punch, float decay) {
    return with_recipe("kick", {punch, decay}, kick_voice(punch, decay));
}

Instrument snare(float tone_hz, float decay) {
    return with_recipe("snare", {tone_hz, decay}, snare_voice(tone_hz, decay));
}

Instrument clap() {
    // With no settings, the recipe rests on the name and the tail alone.
    return with_recipe("clap", {}, clap_voice());
}

Instrument hat(bool open) {
    // The list holds floats, so the flag goes in as 1 or 0.
    return with_recipe("hat", {open ? 1.0f : 0.0f}, hat_voice(open));
}

Instrument shaker() {
    return with_recipe("shaker", {}, shaker_voice());
}

Instrument rim() {
    return with_recipe("rim", {}, rim_voice());
}

Instrument tom(float hz, float decay) {
    return with_recipe("tom", {hz, decay}, tom_voice(hz, decay));
}

Instrument bass(float cutoff, float env_amount, float decay) {
    return with_recipe("bass", {cutoff, env_amount, decay}, bass_voice(cutoff, env_amount, decay));
}

Instrument sub_bass() {
    return with_recipe("sub_bass", {}, sub_bass_voice());
}

Instrument lead(Wave wave, float duty, float cutoff, float vibrato_cents) {
    // The wave enters as its enum number, so reordering the enum's values changes what an existing
    // recipe stands for.
    return with_recipe("lead", {static_cast<float>(wave), duty, cutoff, vibrato_cents},
                       lead_voice(wave, duty, cutoff, vibrato_cents));
}

Instrument pluck(float cutoff, float decay) {
    return with_recipe("pluck", {cutoff, decay}, pluck_voice(cutoff, decay));
}

Instrument bell(float ratio, float index, float decay) {
    return with_recipe("bell", {ratio, index, decay}, bell_voice(ratio, index, decay));
}

Instrument pad(float cutoff) {
    return with_recipe("pad", {cutoff}, pad_voice(cutoff));
}

Instrument wind() {
    // Pitch and seed arrive with each note, so they are not part of the recipe.
    return with_recipe("wind", {}, wind_voice());
}

Instrument string_pluck(float brightness, float decay) {
    return with_recipe("string_pluck", {brightness, decay}, string_pluck_voice(brightness, decay));
}
}  // namespace treadfire::sound::instruments
