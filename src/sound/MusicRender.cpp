// SPDX-License-Identifier: MIT
#include "sound/MusicRender.hpp"

#include <chrono>

#include "sound/Mixer.hpp"

namespace treadfire::sound {

MusicRender::MusicRender(int index) {
    auto s = songs::song(index);
    if (!s) {
        done_ = true;
        return;
    }
    song_ = std::make_unique<songs::Song>(std::move(*s));
    render_ = std::make_unique<SongRender>(song_->seq, song_->bars, song_->seed, songs::peak);
}

bool MusicRender::step(std::size_t work) {
    if (done_) return true;
    if (!render_->step(work)) return false;
    out_ = render_->take();
    render_.reset();
    // A click-free start and a fade over the last seconds, so a track ends
    // in silence whatever its reverb tail is doing.
    if (!out_.samples.empty()) Mixer::fade(out_, 0.005f, song_->fade_out);
    done_ = true;
    return true;
}

bool MusicRender::run_for(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // A tenth of a millisecond or so a piece, so a turn ends close to its time.
    while (!step(1024))
        if (Clock::now() >= until) return false;
    return true;
}

PcmBuffer MusicRender::take() {
    return done_ ? std::move(out_) : PcmBuffer{};
}

}  // namespace treadfire::sound
