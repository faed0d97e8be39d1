// SPDX-License-Identifier: MIT
#pragma once
// One song of a Sequencer rendered a piece at a time, so that a render can be
// spread over many short turns where no thread can take it (the browser):
// each step() does a bounded share of the work and keeps its place. However
// the work is cut, the samples come out the same, bit for bit.
//
// The work: every voice in the order it starts, the echo and room taking
// their sends behind the voices, then the finishing passes over the whole
// mix (DC removal, normalising, saturation, normalising to the peak asked).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sound/Delay.hpp"
#include "sound/Mixer.hpp"
#include "sound/OnePole.hpp"
#include "sound/Reverb.hpp"
#include "sound/Sequencer.hpp"

namespace treadfire::sound {

class SongRender {
public:
    // `seq` must outlive the render and stay as it is meanwhile.
    SongRender(const Sequencer& seq, int bars, std::uint64_t seed, float peak = 0.89f);

    // Does about `work` frames' worth of the render (at least one voice or
    // one frame, however small `work` is); true once the song is done.
    bool step(std::size_t work);
    bool done() const { return stage_ == Stage::Done; }
    // The finished song; empty before done(), and after the first take().
    PcmBuffer take();

private:
    enum class Stage { Voices, Tail, Clean, Shape, Scale, Done };
    struct Voice {
        std::size_t at, len, track;
        std::uint64_t note_index;
        const Sequencer::Note* note;
    };

    // The mix holds at least `frames` frames.
    void grow_to(std::size_t frames);
    void duck_until(std::size_t end);
    // Frames before `end` get no more voices: echo and room take their sends.
    void send_until(std::size_t end);
    void play(const Voice& v);
    // One finishing pass over frames [from, to) of the mix.
    void finish(std::size_t from, std::size_t to);
    void next_stage();

    const Sequencer& seq_;
    std::uint64_t seed_;
    float peak_;
    double beat_s_;
    int rate_;
    std::size_t total_;
    Stage stage_ = Stage::Voices;

    std::vector<Voice> voices_;
    std::size_t next_voice_ = 0;
    // The duck curve and the echo and room sends live in a window as long as
    // the longest voice, worked off as the voices move on.
    std::size_t mask_ = 0;
    std::vector<float> delay_bus_, reverb_bus_, duck_, voice_;
    Mixer master_;

    bool ducking_ = false;
    std::vector<std::pair<std::size_t, float>> hits_;  // of the duck source, by frame
    float fall_ = 0.0f, rise_ = 0.0f, duck_target_ = 0.0f, duck_v_ = 0.0f;
    std::size_t next_hit_ = 0, ducked_to_ = 0;

    bool echoing_ = false;
    Delay echo_;
    Reverb room_;
    std::size_t sent_to_ = 0;

    // The finishing passes.
    PcmBuffer out_;
    std::size_t pass_at_ = 0;  // frames of the current pass done
    OnePole dc_[2];
    float loudest_ = 0.0f;  // of the pass so far
    float gain_ = 1.0f;     // of the pass under way
};

}  // namespace treadfire::sound
