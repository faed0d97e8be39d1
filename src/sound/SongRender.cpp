// SPDX-License-Identifier: MIT
#include "sound/SongRender.hpp"

#include <algorithm>
#include <cmath>

#include "sound/FastMath.hpp"

namespace treadfire::sound {

namespace {
constexpr float kDrive = 1.3f;  // of the saturation between the two normalisings
}

// Plans the render without making a sample: turns notes into voices in order of start, sizes the
// ring buffers and gathers the duck hits. The voices point at the notes inside `seq`, so it must
// outlive this object and gain no notes until the render is done.
SongRender::SongRender(const Sequencer& seq, int bars, std::uint64_t seed, float peak)
    : seq_(seq),
      seed_(seed),
      peak_(peak),
      beat_s_(seq.beat_seconds()),
      rate_(seq.rate_),
      total_(seq.frames(bars)),
      master_(0, 2, rate_),
      echo_(static_cast<float>(seq.delay_beats_ * beat_s_), seq.delay_feedback_, seq.delay_damping_,
            rate_),
      room_(seq.reverb_room_, seq.reverb_damping_, rate_),
      dc_{OnePole(15.0f, rate_), OnePole(15.0f, rate_)} {
    // Room for the whole song, but its pages are only touched (zeroed) as
    // the voices reach them, so that starting a render costs little.
    master_.buffer().samples.reserve(total_ * 2);
    const auto& tracks = seq.tracks_;
    std::size_t longest = 1;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        std::uint64_t note_index = 0;
        for (const Sequencer::Note& n : tracks[t].notes) {
            // Counted before the skip below, so a note's seed follows from its place on the track
            // and not from how many bars are rendered.
            ++note_index;
            const auto at = static_cast<std::size_t>(n.beat * beat_s_ * rate_);
            if (at >= total_) continue;
            // The note, its instrument's tail and one spare frame, cut at the song's end: one beat
            // at 120 bpm with a 0.5 s tail is 44101 frames at 44100.
            const auto len = std::min<std::size_t>(
                static_cast<std::size_t>(
                    (static_cast<float>(n.beats * beat_s_) + tracks[t].instrument.tail) * rate_) +
                    1,
                total_ - at);
            voices_.push_back({at, len, t, note_index, &n});
            longest = std::max(longest, len);
        }
    }
    // step() needs the voices in order of start. Stable, so voices starting together keep track
    // and placing order and their floats are summed in the same order on each render.
    std::stable_sort(voices_.begin(), voices_.end(),
                     [](const Voice& a, const Voice& b) { return a.at < b.at; });
    // A power of two no shorter than the longest voice, so `& mask_` wraps a frame number and no
    // two frames of one voice share a slot. For 44101 frames the window is 65536 and the mask
    // 65535.
    std::size_t window = 1;
    while (window < longest) window <<= 1;
    mask_ = window - 1;
    delay_bus_.assign(window, 0.0f);
    reverb_bus_.assign(window, 0.0f);

    // The duck curve: 1 normally, dipping at each hit of the source track.
    ducking_ = seq.duck_source_ >= 0 && seq.duck_source_ < static_cast<int>(tracks.size()) &&
               seq.duck_depth_ > 0.0f;
    if (ducking_) {
        for (const Sequencer::Note& n : tracks[static_cast<std::size_t>(seq.duck_source_)].notes) {
            const auto f = static_cast<std::size_t>(n.beat * beat_s_ * rate_);
            if (f < total_) hits_.emplace_back(f, n.velocity);
        }
        // duck_until() takes the hits in frame order and would get stuck on one that lay behind
        // it.
        std::sort(hits_.begin(), hits_.end());
        duck_.assign(window, 0.0f);
    }
    // The dip decays with a time constant of 0.35 of the release, so about 6% of it is left once
    // `release` seconds have passed.
    fall_ = std::exp(-1.0f / (seq.duck_release_ * 0.35f * static_cast<float>(rate_)));
    rise_ = 1.0f - std::exp(-1.0f / (0.003f * static_cast<float>(rate_)));

    echoing_ = seq.delay_feedback_ > 0.0f ||
               std::any_of(tracks.begin(), tracks.end(),
                           [](const Sequencer::Track& t) { return t.settings.delay_send > 0.0f; });
}

// Carries the envelope on from where the last call stopped, through every frame between, because
// each value depends on the one before. If an earlier voice already took it past `end`, nothing is
// done and the values still in the ring are used.
void SongRender::duck_until(std::size_t end) {
    for (; ducked_to_ < end; ++ducked_to_) {
        float hit = 0.0f;  // the loudest hit on this frame
        for (; next_hit_ < hits_.size() && hits_[next_hit_].first == ducked_to_; ++next_hit_)
            hit = std::max(hit, hits_[next_hit_].second);
        // The larger of the two wins, so a soft hit cannot cut short a deeper dip. A hit of 0.72
        // at depth 0.5 aims for 0.36, which takes the gain towards 0.64.
        duck_target_ = std::max(duck_target_ * fall_, hit * seq_.duck_depth_);
        duck_v_ += (duck_target_ - duck_v_) * rise_;  // a few ms to dip, so it never clicks
        duck_[ducked_to_ & mask_] = 1.0f - duck_v_;
    }
}

void SongRender::grow_to(std::size_t frames) {
    std::vector<float>& mix = master_.buffer().samples;
    // Only ever grows, so what is already mixed stays. The constructor's reserve covers the whole
    // song, and the resize does not move the samples.
    if (mix.size() < frames * 2) mix.resize(frames * 2, 0.0f);
}

// Turns the send buses into echo and room sound, frame by frame. It may only pass frames that no
// later voice will add to, since each is read once here and then cleared.
void SongRender::send_until(std::size_t end) {
    grow_to(end);
    for (; sent_to_ < end; ++sent_to_) {
        const std::size_t w = sent_to_ & mask_;
        float l, r;
        if (echoing_) {
            echo_.process(delay_bus_[w], l, r);
            master_.add_frame(sent_to_, l, r);
            // Echoes also reach the room, so they blend in rather than sit on top.
            reverb_bus_[w] += 0.3f * (l + r);
        }
        // After the echo, which has just added to this same slot.
        room_.process(reverb_bus_[w], l, r);
        master_.add_frame(sent_to_, l, r);
        // The slot comes round again one window later and must start from zero, as voices add to
        // it.
        delay_bus_[w] = 0.0f;
        reverb_bus_[w] = 0.0f;
    }
}

void SongRender::play(const Voice& v) {
    const Sequencer::Track& track = seq_.tracks_[v.track];
    const TrackSettings& ts = track.settings;
    const Sequencer::Note& n = *v.note;
    VoiceParams vp;
    vp.frequency = Sequencer::frequency_of(n.midi);
    vp.gate = static_cast<float>(n.beats * beat_s_);
    vp.velocity = n.velocity;
    vp.sample_rate = rate_;
    // The track sits from bit 40 up and the note number below it, so repeated notes get seeds of
    // their own, whatever size of slice the render is cut into.
    vp.seed = seed_ ^ (static_cast<std::uint64_t>(v.track + 1) << 40) ^ (v.note_index * 7919u);
    grow_to(v.at + v.len);
    voice_.assign(v.len, 0.0f);
    track.instrument.render(vp, voice_);
    // Before the mix and the sends, so a ducked track's echo and room dip with it.
    if (ts.ducked && ducking_) {
        duck_until(v.at + v.len);
        for (std::size_t i = 0; i < v.len; ++i) voice_[i] *= duck_[(v.at + i) & mask_];
    }
    master_.add(voice_, v.at, ts.gain, ts.pan);
    if (ts.delay_send > 0.0f) {
        // The sends follow the track's gain but not its pan, as the buses are mono.
        const float g = ts.gain * ts.delay_send;
        for (std::size_t i = 0; i < v.len; ++i) delay_bus_[(v.at + i) & mask_] += voice_[i] * g;
    }
    if (ts.reverb_send > 0.0f) {
        const float g = ts.gain * ts.reverb_send;
        for (std::size_t i = 0; i < v.len; ++i) reverb_bus_[(v.at + i) & mask_] += voice_[i] * g;
    }
}

// The passes are those of Mixer::remove_dc, normalise, saturate and
// normalise again, run side by side where one needs only what the one before
// left in the same sample: the same operations on every sample, in the same
// order, so the same bits.
void SongRender::finish(std::size_t from, std::size_t to) {
    float* s = out_.samples.data();
    switch (stage_) {
        case Stage::Clean:  // DC removal, and the peak it leaves
            for (std::size_t f = from; f < to; ++f)
                for (std::size_t c = 0; c < 2; ++c) {
                    float& x = s[f * 2 + c];
                    // One filter per channel, as its state runs on from frame to frame and from
                    // slice to slice.
                    x = dc_[c].highpass(x);
                    loudest_ = std::max(loudest_, std::fabs(x));
                }
            break;
        case Stage::Shape: {  // up to full scale, saturated, and the new peak
            // Brings full scale back to full scale: an input of 1 comes out as fast_tanh(kDrive) *
            // norm = 1.
            const float norm = 1.0f / fast_tanh(kDrive);
            for (std::size_t i = from * 2; i < to * 2; ++i) {
                s[i] *= gain_;
                s[i] = fast_tanh(s[i] * kDrive) * norm;
                loudest_ = std::max(loudest_, std::fabs(s[i]));
            }
            break;
        }
        case Stage::Scale:
            for (std::size_t i = from * 2; i < to * 2; ++i) s[i] *= gain_;
            break;
        default:
            break;
    }
}

// Each gain needs the peak of the entire pass before it, which is why the passes cannot be merged
// into one.
void SongRender::next_stage() {
    // Silence stays silent: a gain of 1 leaves every sample as it is.
    auto gain_to = [&](float peak) { return loudest_ < 1e-9f ? 1.0f : peak / loudest_; };
    pass_at_ = 0;
    switch (stage_) {
        case Stage::Voices:
            stage_ = Stage::Tail;
            break;
        case Stage::Tail:
            grow_to(total_);
            out_ = master_.take();
            stage_ = Stage::Clean;
            break;
        case Stage::Clean:
            // Must read loudest_ before it is reset for the next pass to measure anew. A peak of
            // 0.5 gives a gain of 2.
            gain_ = gain_to(1.0f);
            loudest_ = 0.0f;
            stage_ = Stage::Shape;
            break;
        case Stage::Shape:
            gain_ = gain_to(peak_);
            stage_ = Stage::Scale;
            break;
        default:
            stage_ = Stage::Done;
            break;
    }
}

// Spends `work` as frames, whichever stage they fall in, and moves on through the stages while
// some is left. A voice is played whole, so one call can overrun its budget by a voice's length.
bool SongRender::step(std::size_t work) {
    work = std::max<std::size_t>(work, 1);
    while (work > 0 && stage_ != Stage::Done) {
        if (stage_ == Stage::Voices) {
            if (next_voice_ == voices_.size()) {
                next_stage();
                continue;
            }
            const Voice& v = voices_[next_voice_];
            // The sends are brought exactly up to the voice's start before it plays. With voices
            // sorted, none still to come can reach back into the frames just sent.
            if (sent_to_ < v.at) {
                const std::size_t n = std::min(v.at - sent_to_, work);
                send_until(sent_to_ + n);
                work -= n;
                continue;
            }
            play(v);
            ++next_voice_;
            // Capped, as `work` is unsigned and a long voice would wrap it round to a huge budget.
            work -= std::min(work, v.len);
        } else if (stage_ == Stage::Tail) {
            const std::size_t n = std::min(total_ - sent_to_, work);
            send_until(sent_to_ + n);
            work -= n;
            if (sent_to_ == total_) next_stage();
        } else {
            const std::size_t frames = out_.frames();
            const std::size_t n = std::min(frames - pass_at_, work);
            finish(pass_at_, pass_at_ + n);
            pass_at_ += n;
            work -= n;
            // With an empty song this holds at once, so the remaining stages pass without using up
            // any work.
            if (pass_at_ == frames) next_stage();
        }
    }
    return stage_ == Stage::Done;
}

PcmBuffer SongRender::take() {
    return done() ? std::move(out_) : PcmBuffer{};
}

}  // namespace treadfire::sound
