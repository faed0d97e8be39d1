// SPDX-License-Identifier: MIT
#include "sound/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sound/Biquad.hpp"
#include "sound/Delay.hpp"
#include "sound/FastMath.hpp"
#include "sound/Mixer.hpp"
#include "sound/Noise.hpp"
#include "sound/OnePole.hpp"
#include "sound/Oscillator.hpp"

namespace treadfire::sound {
namespace {

// Renders the game's sound effects in code, each as a mono buffer built from noise, oscillators
// and decaying envelopes. An effect starts from a silent buffer, adds its layers at chosen frame
// offsets, and hands the sum to finish, which sets the final level; only the looping engine hum
// skips that step. Because the level is set last, layer gains matter only relative to one another.
// Layers of one effect draw in turn from the same Noise, so reordering them changes the values
// each one gets.
constexpr float rate = static_cast<float>(sample_rate);

// Gives the factor that, applied once per frame, brings a level down to 1/e after tau seconds. At
// 44100 Hz, 0.01 s is 441 frames and the factor is about 0.9977. The floor keeps a zero tau from
// dividing by zero.
float coef(float tau) {
    return std::exp(-1.0f / std::max(1e-4f, tau * rate));
}

// Rounds down, so a time shorter than one frame becomes 0; callers that use the result as an
// attack length must allow for that.
std::size_t frames_for(float seconds) {
    return static_cast<std::size_t>(seconds * rate);
}

PcmBuffer mono(float seconds) {
    PcmBuffer pcm;
    pcm.channels = 1;
    pcm.samples.assign(frames_for(seconds), 0.0f);
    return pcm;
}

// Common finish: no DC, a set loudness, silent edges, no dead tail.
PcmBuffer finish(PcmBuffer pcm, float peak, float drive = 0.0f, float fade_out = 0.02f) {
    Mixer::remove_dc(pcm);
    if (drive > 0.0f) {
        // Brings the sum to a known peak first, so that a given drive bends every effect alike
        // however loud its layers add up.
        Mixer::normalise(pcm, 1.0f);
        Mixer::saturate(pcm, drive);
    }
    // The threshold follows the current peak, at 0.2 percent of it, so quiet and loud mixes are
    // trimmed alike. Trimming has to come before the fade, or the faded end could be cut off.
    Mixer::trim_tail(pcm, 0.002f * pcm.peak(), 0.03f);
    Mixer::normalise(pcm, peak);
    Mixer::fade(pcm, 0.001f, fade_out);
    return pcm;
}

// Low-passes the whole buffer `passes` times (12 dB/octave each): dulls
// materials that should not sound like glass.
void lowpass_all(std::vector<float>& s, float hz, int passes) {
    for (int p = 0; p < passes; ++p) {
        // A new filter for each pass starts from silence; a reused one would carry the end of the
        // buffer into its beginning.
        Biquad lp(FilterMode::LowPass, hz, 0.707f);
        for (float& x : s) x = lp.process(x);
    }
}

// A sine whose pitch glides from `from` to `to` Hz with time constant
// `glide`, its level falling with time constant `decay`; added into `out`.
void add_thump(std::vector<float>& out, std::size_t at, float from, float to, float glide,
               float decay, float gain) {
    const float gc = coef(glide), ac = coef(decay);
    float phase = 0.0f, g = 1.0f, a = gain;
    // Stops once the level is negligible or the buffer ends. A gain of 0.6 with a decay of 0.05 s
    // takes about 0.55 s to get there.
    for (std::size_t i = at; i < out.size() && a > 1e-5f; ++i) {
        // Phase counts cycles, so one subtraction is enough to wrap it while the pitch stays below
        // the sample rate. Gliding from 190 to 48 Hz, the pitch is near 100 Hz after one time
        // constant.
        phase += (to + (from - to) * g) / rate;
        if (phase >= 1.0f) phase -= 1.0f;
        out[i] += fast_sin_cycles(phase) * a;
        g *= gc;
        a *= ac;
    }
}

// White noise through a low-pass whose cutoff falls from `from` to `to` Hz.
void add_swept_noise(std::vector<float>& out, Noise& noise, std::size_t at, float from, float to,
                     float sweep, float attack, float decay, float gain, float q = 0.8f) {
    Biquad lp(FilterMode::LowPass, from, q);
    const float sc = coef(sweep), ac = coef(decay);
    const auto att = std::max<std::size_t>(1, frames_for(attack));
    float s = 1.0f, a = gain;
    for (std::size_t i = at, k = 0; i < out.size() && a > 1e-5f; ++i, ++k) {
        // Recomputing the coefficients takes a sine and a cosine, so it is done every 16 frames.
        // The filter keeps its state across the change, which lets the sweep run on smoothly.
        if ((k & 15) == 0) lp.set_cutoff(to + (from - to) * s);
        const float ramp = k < att ? static_cast<float>(k) / static_cast<float>(att) : 1.0f;
        out[i] += lp.process(noise.white()) * a * ramp;
        s *= sc;
        // The decay waits for the attack to end, so the layer does reach its full gain.
        if (k >= att) a *= ac;
    }
}

// A short high-passed noise tick: the crack that makes a hit feel sharp.
void add_crack(std::vector<float>& out, Noise& noise, std::size_t at, float hp_hz, float decay,
               float gain) {
    Biquad hp(FilterMode::HighPass, hp_hz, 0.7f);
    const float ac = coef(decay);
    float a = gain;
    for (std::size_t i = at; i < out.size() && a > 1e-5f; ++i) {
        // There is no attack ramp here: the noise enters at full gain on its first frame, which
        // gives the hit its edge.
        out[i] += hp.process(noise.white()) * a;
        a *= ac;
    }
}

// Slowly wandering low rumble (brown noise, low-passed).
void add_rumble(std::vector<float>& out, Noise& noise, std::size_t at, float cutoff, float attack,
                float decay, float gain) {
    Biquad lp(FilterMode::LowPass, cutoff, 0.9f);
    OnePole wobble(6.0f);
    const float ac = coef(decay);
    const auto att = std::max<std::size_t>(1, frames_for(attack));
    float a = gain;
    for (std::size_t i = at, k = 0; i < out.size(); ++i, ++k) {
        const float ramp = k < att ? static_cast<float>(k) / static_cast<float>(att) : 1.0f;
        // Noise smoothed at 6 Hz moves the level about 0.7, so the rumble swells unevenly instead
        // of fading in a straight line.
        const float mod = 0.7f + 0.6f * wobble.lowpass(noise.white() * 3.0f);
        out[i] += lp.process(noise.brown()) * a * ramp * mod * 3.0f;
        if (k >= att) a *= ac;
    }
}

// Sparse crackles (debris, sparks): random clicks through a band-pass,
// thinning out over `length` seconds.
void add_crackle(std::vector<float>& out, Noise& noise, std::size_t at, float length, float density,
                 float centre, float gain) {
    Biquad bp(FilterMode::BandPass, centre, 1.5f);
    Biquad lp(FilterMode::LowPass, centre * 2.5f, 0.707f);
    OnePole onset(2000.0f);  // rounds each grain's start so it pops, not clicks
    const auto n = frames_for(length);
    float grain = 0.0f;
    const float gc = coef(0.0015f);
    for (std::size_t k = 0; k < n && at + k < out.size(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        // The chance per frame of a new grain, with density in grains per second at the start. A
        // density of 180 has dropped to 45 halfway through, and over 0.7 s gives about 42 grains.
        const float p = density / rate * (1.0f - t) * (1.0f - t);
        // A new grain replaces the level of the one still fading, so close grains don't pile up in
        // loudness.
        if (noise.uniform() < p) grain = noise.range(0.3f, 1.0f) * (1.0f - 0.6f * t);
        out[at + k] += lp.process(bp.process(noise.white() * onset.lowpass(grain))) * gain;
        grain *= gc;
    }
}

// Struck metal: a few inharmonic partials with their own decays.
void add_modes(std::vector<float>& out, Noise& noise, std::size_t at, const float* freqs,
               const float* decays, const float* gains, int count, float gain) {
    for (int m = 0; m < count; ++m) {
        // Shifts each partial by up to 1.5 percent either way, so their ratios are not exactly
        // those of the table. The three arrays must hold at least count entries.
        const float f = freqs[m] * noise.range(0.985f, 1.015f);
        const float ac = coef(decays[m]);
        float phase = 0.0f, a = gains[m] * gain;
        for (std::size_t i = at; i < out.size() && a > 1e-5f; ++i) {
            phase += f / rate;
            if (phase >= 1.0f) phase -= 1.0f;
            out[i] += fast_sin_cycles(phase) * a;
            a *= ac;
        }
    }
}

// One voice of a sting: a soft square over a triangle an octave down,
// struck and decaying, low-passed at `bright` Hz; added into `out`.
struct StingNote {
    float at;  // seconds
    float hz;
    float decay;  // seconds
    float gain;
};
void add_sting_note(std::vector<float>& out, const StingNote& n, float duty, float bright) {
    Oscillator sq(Wave::Square, duty);
    Oscillator tri(Wave::Triangle);
    sq.set_frequency(n.hz);
    // The triangle runs at half the note's frequency, so a note given as 523.3 Hz also sounds at
    // about 261.6 Hz.
    tri.set_frequency(n.hz * 0.5f);
    Biquad lp(FilterMode::LowPass, bright, 0.7f);
    const float c = coef(n.decay);
    const auto attack = frames_for(0.004f);
    float a = n.gain;
    for (std::size_t i = frames_for(n.at), k = 0; i < out.size() && a > 1e-5f; ++i, ++k) {
        const float ramp = k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
        out[i] += lp.process(sq.next() * 0.35f + tri.next() * 0.65f) * a * ramp;
        a *= c;
    }
}

// The notes through a short stereo echo folded to mono: a small room.
PcmBuffer sting(float seconds, const StingNote* notes, int count, float duty, float bright,
                float fade_out) {
    PcmBuffer pcm = mono(seconds);
    auto& s = pcm.samples;
    std::vector<float> dry(s.size(), 0.0f);
    for (int n = 0; n < count; ++n) add_sting_note(dry, notes[n], duty, bright);
    Delay echo(0.16f, 0.3f, 3500.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float l, r;
        // A note comes back on the left after 0.16 s, on the right after 0.32 s and on the left
        // again, at 0.3 of its level, after 0.48 s. Adding both sides keeps all of these repeats
        // in the mono result.
        echo.process(dry[i], l, r);
        s[i] = dry[i] + 0.3f * (l + r);
    }
    return finish(std::move(pcm), 0.8f, 0.0f, fade_out);
}

}  // namespace

PcmBuffer shot() {
    PcmBuffer pcm = mono(0.8f);
    auto& s = pcm.samples;
    Noise noise(101);
    add_crack(s, noise, 0, 2500.0f, 0.006f, 0.9f);
    add_swept_noise(s, noise, 0, 9000.0f, 350.0f, 0.05f, 0.001f, 0.09f, 1.1f);
    add_thump(s, 0, 190.0f, 48.0f, 0.035f, 0.11f, 1.2f);
    // The rumble comes in 10 ms late and outlasts the crack, so the shot opens sharp and ends low.
    add_rumble(s, noise, frames_for(0.01f), 700.0f, 0.01f, 0.16f, 0.5f);
    return finish(std::move(pcm), 0.92f, 2.2f, 0.05f);
}

// Size comes mainly from time: scale stretches the decays 2.2 times, so the main noise falls over
// 0.484 s instead of 0.22 s. The crackle, up to 1.54 s long from 0.04 s on, still fits the 2.6 s
// buffer.
PcmBuffer explosion(bool large) {
    const float len = large ? 2.6f : 1.3f;
    const float scale = large ? 2.2f : 1.0f;
    PcmBuffer pcm = mono(len);
    auto& s = pcm.samples;
    Noise noise(large ? 211 : 207);
    add_crack(s, noise, 0, 1800.0f, 0.012f * scale, 0.8f);
    add_swept_noise(s, noise, 0, 7000.0f, 160.0f, 0.12f * scale, 0.003f, 0.22f * scale, 1.2f);
    add_thump(s, 0, 110.0f, 32.0f, 0.07f * scale, 0.2f * scale, 1.3f);
    add_rumble(s, noise, 0, large ? 260.0f : 380.0f, 0.03f, 0.35f * scale, 0.8f);
    add_crackle(s, noise, frames_for(0.04f), 0.7f * scale, large ? 260.0f : 180.0f, 2600.0f, 1.4f);
    if (large) {
        // Secondary blasts: a big explosion rolls rather than pops once.
        add_swept_noise(s, noise, frames_for(0.18f), 3500.0f, 140.0f, 0.2f, 0.01f, 0.3f, 0.55f);
        add_thump(s, frames_for(0.18f), 80.0f, 30.0f, 0.1f, 0.35f, 0.6f);
        // The last blast has no thump of its own and is softer and duller than the one before, so
        // it sounds further off.
        add_swept_noise(s, noise, frames_for(0.45f), 2200.0f, 120.0f, 0.25f, 0.02f, 0.4f, 0.35f);
    }
    return finish(std::move(pcm), large ? 0.97f : 0.9f, 2.6f, large ? 0.4f : 0.2f);
}

PcmBuffer hit_armor() {
    PcmBuffer pcm = mono(0.7f);
    auto& s = pcm.samples;
    Noise noise(307);
    static constexpr float freqs[] = {420.0f, 1130.0f, 1890.0f, 2710.0f, 3980.0f, 5230.0f};
    static constexpr float decays[] = {0.16f, 0.12f, 0.09f, 0.06f, 0.04f, 0.025f};
    static constexpr float gains[] = {0.8f, 0.6f, 0.55f, 0.4f, 0.3f, 0.2f};
    // The count must match the three tables. Higher partials die sooner, 0.025 s at 5230 Hz
    // against 0.16 s at 420 Hz, so the ring darkens as it fades.
    add_modes(s, noise, 0, freqs, decays, gains, 6, 0.5f);
    add_crack(s, noise, 0, 3000.0f, 0.004f, 1.0f);
    add_swept_noise(s, noise, 0, 6000.0f, 800.0f, 0.02f, 0.0005f, 0.03f, 0.6f);
    add_thump(s, 0, 160.0f, 80.0f, 0.03f, 0.05f, 0.6f);
    return finish(std::move(pcm), 0.85f, 1.5f, 0.05f);
}

PcmBuffer hit_bricks() {
    PcmBuffer pcm = mono(0.5f);
    auto& s = pcm.samples;
    Noise noise(401);
    add_thump(s, 0, 150.0f, 60.0f, 0.025f, 0.06f, 1.0f);
    // Crunch: band-passed noise broken into grains.
    Biquad bp(FilterMode::BandPass, 950.0f, 0.8f);
    OnePole smooth(400.0f);
    const float ac = coef(0.06f);
    float a = 1.0f, gate = 1.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Every 90 frames, about 2 ms at 44100 Hz, the gate is drawn again: 55 percent of the
        // draws are loud, the rest drop to 0.15. The smoothing filter rounds these jumps, which
        // would otherwise click.
        if ((i % 90) == 0) gate = noise.uniform() < 0.55f ? noise.range(0.5f, 1.0f) : 0.15f;
        s[i] += bp.process(noise.white()) * a * smooth.lowpass(gate) * 1.8f;
        a *= ac;
    }
    add_crack(s, noise, 0, 1500.0f, 0.005f, 0.5f);
    add_crackle(s, noise, frames_for(0.02f), 0.25f, 400.0f, 1600.0f, 0.7f);
    // Runs after all the layers are in, so the crack and the crackle are dulled along with the
    // crunch.
    lowpass_all(s, 4500.0f, 2);
    return finish(std::move(pcm), 0.85f, 1.6f, 0.05f);
}

PcmBuffer pickup() {
    PcmBuffer pcm = mono(0.75f);
    auto& s = pcm.samples;
    // A rising major arpeggio, C6 E6 G6 C7.
    static constexpr float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    const auto step = frames_for(0.055f);
    std::vector<float> dry(s.size(), 0.0f);
    for (int n = 0; n < 4; ++n) {
        Oscillator sq(Wave::Square, 0.25f);
        Oscillator tri(Wave::Triangle);
        sq.set_frequency(notes[n]);
        tri.set_frequency(notes[n] * 0.5f);
        // The first three notes fade quickly but still ring under the next one, 0.055 s later; the
        // top note is held longer to close the figure.
        const float c = coef(n == 3 ? 0.12f : 0.05f);
        float a = 1.0f;
        const std::size_t at = static_cast<std::size_t>(n) * step;
        const auto attack = frames_for(0.002f);
        for (std::size_t i = at, k = 0; i < dry.size() && a > 1e-5f; ++i, ++k) {
            const float ramp =
                k < attack ? static_cast<float>(k) / static_cast<float>(attack) : 1.0f;
            dry[i] += (sq.next() * 0.4f + tri.next() * 0.6f) * a * ramp;
            a *= c;
        }
    }
    // One filter over the summed notes is enough here, and it sits before the echo so that the
    // repeats are softened too.
    Biquad lp(FilterMode::LowPass, 7000.0f, 0.7f);
    Delay echo(0.09f, 0.35f, 5000.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float d = lp.process(dry[i]);
        float l, r;
        echo.process(d, l, r);
        s[i] = d + 0.35f * (l + r);
    }
    return finish(std::move(pcm), 0.7f, 0.0f, 0.08f);
}

PcmBuffer click() {
    PcmBuffer pcm = mono(0.07f);
    auto& s = pcm.samples;
    Noise noise(503);
    Oscillator hi(Wave::Sine), lo(Wave::Triangle);
    hi.set_frequency(1900.0f);
    lo.set_frequency(950.0f);
    const float c1 = coef(0.007f), c2 = coef(0.012f);
    // The lower tone starts quieter but fades more slowly, so the click ends on it. By 0.07 s it
    // is down to about 0.002, and the short buffer cuts off next to nothing.
    float a1 = 1.0f, a2 = 0.6f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = hi.next() * a1 + lo.next() * a2;
        a1 *= c1;
        a2 *= c2;
    }
    add_crack(s, noise, 0, 4000.0f, 0.0008f, 0.6f);
    return finish(std::move(pcm), 0.5f, 0.0f, 0.01f);
}

PcmBuffer missile_launch() {
    PcmBuffer pcm = mono(1.3f);
    auto& s = pcm.samples;
    Noise noise(601);
    // Ignition pop.
    add_swept_noise(s, noise, 0, 5000.0f, 300.0f, 0.02f, 0.001f, 0.04f, 0.9f);
    add_thump(s, 0, 140.0f, 60.0f, 0.03f, 0.07f, 0.7f);
    // The whoosh: a band of noise sweeping up as the rocket leaves, then
    // falling a little as it goes away.
    Biquad bp(FilterMode::BandPass, 400.0f, 2.5f);
    Biquad roar(FilterMode::LowPass, 600.0f, 0.8f);
    const auto n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float rise = std::min(1.0f, t / 0.12f);
        // Full level until 0.35 s, then an exponential fall that reaches 1/e at 0.63 s.
        const float fall = t < 0.35f ? 1.0f : std::exp(-(t - 0.35f) / 0.28f);
        // Both branches give 3000 Hz at 0.5 s, so the sweep has no jump; it then sinks to 1600 Hz
        // at 1.2 s and stays there.
        const float centre = t < 0.5f ? 400.0f + 2600.0f * (t / 0.5f)
                                      : 3000.0f - 1400.0f * std::min(1.0f, (t - 0.5f) / 0.7f);
        if ((i & 15) == 0) bp.set_cutoff(centre);
        // Drawn in its own statement so that white always comes before brown; C++ leaves the order
        // of two calls within one sum open.
        const float w = noise.white();
        s[i] += (bp.process(w) * 2.0f + roar.process(noise.brown()) * 1.2f) * rise * fall;
    }
    return finish(std::move(pcm), 0.85f, 1.4f, 0.2f);
}

PcmBuffer mine_beep() {
    PcmBuffer pcm = mono(0.32f);
    auto& s = pcm.samples;
    static constexpr float pitches[] = {1760.0f, 2349.3f};
    for (int b = 0; b < 2; ++b) {
        Oscillator sq(Wave::Square, 0.5f);
        Oscillator sine(Wave::Sine);
        sq.set_frequency(pitches[b]);
        sine.set_frequency(pitches[b]);
        Biquad lp(FilterMode::LowPass, 5000.0f, 0.7f);
        // The beeps start at 0 and 0.11 s and last 0.075 s each, which leaves 0.035 s of silence
        // between them.
        const std::size_t at = frames_for(0.11f * static_cast<float>(b));
        const auto len = frames_for(0.075f);
        const auto edge = frames_for(0.004f);
        for (std::size_t k = 0; k < len && at + k < s.size(); ++k) {
            // Takes the lowest of full level, the rise from the start and the fall to the end,
            // giving 4 ms slopes at both edges. Without them the tones would click.
            const float env = std::min({1.0f, static_cast<float>(k) / static_cast<float>(edge),
                                        static_cast<float>(len - k) / static_cast<float>(edge)});
            s[at + k] += lp.process(sq.next() * 0.5f + sine.next() * 0.6f) * env;
        }
    }
    return finish(std::move(pcm), 0.6f, 0.0f, 0.01f);
}

PcmBuffer mortar_thump() {
    PcmBuffer pcm = mono(0.8f);
    auto& s = pcm.samples;
    Noise noise(701);
    add_thump(s, 0, 100.0f, 36.0f, 0.06f, 0.16f, 1.3f);
    add_swept_noise(s, noise, 0, 1800.0f, 200.0f, 0.04f, 0.002f, 0.06f, 0.9f);
    // The tube: a hollow resonance excited by the blast.
    Biquad tube(FilterMode::BandPass, 230.0f, 5.0f);
    const float c = coef(0.07f);
    float a = 1.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The envelope is applied after the narrow filter, so the resonance fades at the set rate
        // instead of ringing on by itself.
        s[i] += tube.process(noise.white()) * a * 3.0f;
        a *= c;
    }
    add_rumble(s, noise, 0, 300.0f, 0.01f, 0.2f, 0.4f);
    return finish(std::move(pcm), 0.9f, 2.0f, 0.1f);
}

PcmBuffer brick_crumble() {
    PcmBuffer pcm = mono(1.2f);
    auto& s = pcm.samples;
    Noise noise(809);
    add_thump(s, 0, 120.0f, 50.0f, 0.04f, 0.1f, 0.9f);
    add_rumble(s, noise, 0, 260.0f, 0.02f, 0.3f, 0.6f);
    // Falling pieces: grains of band-passed noise, many at first, fewer later.
    const std::size_t n = s.size();
    std::size_t k = 0;
    while (k < n) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        const auto len = frames_for(noise.range(0.004f, 0.022f));
        // Each piece gets its own filter and centre frequency, so no two need sound alike, and no
        // ringing passes from one to the next.
        Biquad bp(FilterMode::BandPass, noise.range(500.0f, 3200.0f), 2.0f);
        const float g = noise.range(0.3f, 1.0f) * (1.0f - t) * 1.6f;
        for (std::size_t j = 0; j < len && k + j < n; ++j) {
            // Half a sine over the grain's length starts at zero and ends close to it, so grains
            // can overlap or stop without a click.
            const float env = std::sin(std::numbers::pi_v<float> * static_cast<float>(j) /
                                       static_cast<float>(len));
            s[k + j] += bp.process(noise.white()) * env * g * 3.0f;
        }
        // The gap is 4 to 20 ms at first and up to 110 ms near the end. Its lower bound must stay
        // above one frame, or the loop might not move on.
        k += frames_for(noise.range(0.004f, 0.02f + 0.09f * t * t));
    }
    lowpass_all(s, 5000.0f, 2);
    return finish(std::move(pcm), 0.85f, 1.3f, 0.15f);
}

PcmBuffer engine_hum() {
    // Every periodic part repeats a whole number of times in `loop` seconds,
    // and the noise is cross-faded round the seam, so the loop has no joint.
    constexpr float loop = 2.0f;
    constexpr float overlap = 0.25f;
    const auto n = frames_for(loop);
    const auto x = frames_for(overlap);
    std::vector<float> raw(n + x, 0.0f);
    Noise noise(907);
    Oscillator saw(Wave::Saw), sub(Wave::Sine), firing(Wave::Sine);
    // In the 2 s loop the three oscillators make 72, 36 and 24 whole cycles. Any new frequency or
    // loop length must keep these products whole, or the tone will jump at the seam.
    saw.set_frequency(36.0f);
    sub.set_frequency(18.0f);
    firing.set_frequency(12.0f);
    Biquad lp(FilterMode::LowPass, 420.0f, 1.1f);
    Biquad hiss(FilterMode::BandPass, 900.0f, 1.0f);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float pulse = 0.65f + 0.35f * firing.next();
        const float tone = lp.process(saw.next() * 0.8f + sub.next() * 0.6f);
        raw[i] = tone * pulse + hiss.process(noise.white()) * 0.12f * pulse;
    }
    PcmBuffer pcm = mono(loop);
    for (std::size_t i = 0; i < n; ++i) {
        if (i < x) {
            const float w = static_cast<float>(i) / static_cast<float>(x);
            // At i = 0 the output is raw[n], the frame that follows raw[n - 1] at the loop's end,
            // so wrapping round continues the signal. The weight then moves to raw[i], reaching it
            // fully at frame x.
            pcm.samples[i] = raw[i] * w + raw[n + i] * (1.0f - w);
        } else {
            pcm.samples[i] = raw[i];
        }
    }
    // Only the level is set here: trimming the tail or fading the edges would break the loop.
    Mixer::normalise(pcm, 0.6f);
    return pcm;
}

PcmBuffer win_sting() {
    // A quick climb up the major chord to a held top: C5 E5 G5, then C6 over
    // the chord.
    static constexpr StingNote notes[] = {
        {0.0f, 523.3f, 0.12f, 0.8f},  {0.11f, 659.3f, 0.12f, 0.8f}, {0.22f, 784.0f, 0.12f, 0.85f},
        {0.36f, 1046.5f, 0.6f, 1.0f}, {0.36f, 659.3f, 0.5f, 0.45f}, {0.36f, 784.0f, 0.5f, 0.45f},
        {0.36f, 261.6f, 0.45f, 0.5f},
    };
    // The count must match the table. The last four notes share the start time 0.36 s and so sound
    // as one chord, with the top C loudest and longest.
    return sting(2.2f, notes, 7, 0.3f, 6000.0f, 0.4f);
}

PcmBuffer lose_sting() {
    // Three falling steps to a low, darker minor close: G4 F#4 F4, then E4
    // over A2.
    static constexpr StingNote notes[] = {
        {0.0f, 392.0f, 0.16f, 0.8f}, {0.2f, 370.0f, 0.16f, 0.8f}, {0.4f, 349.2f, 0.16f, 0.8f},
        {0.62f, 329.6f, 0.7f, 0.9f}, {0.62f, 261.6f, 0.6f, 0.5f}, {0.62f, 110.0f, 0.6f, 0.6f},
    };
    // A square of even duty and a 2200 Hz low-pass, against 6000 Hz for the win, make this sting
    // darker. The closing notes E4, C4 and A2 form an A minor chord.
    return sting(2.4f, notes, 6, 0.5f, 2200.0f, 0.5f);
}

}  // namespace treadfire::sound
