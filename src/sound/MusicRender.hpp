// SPDX-License-Identifier: MIT
#pragma once
// A music track rendered a piece at a time (see SongRender), for turns
// between frames where no thread can take the render: the same samples as
// music_track(index), however the work is cut.
#include <cstddef>
#include <memory>

#include "sound/PcmBuffer.hpp"
#include "sound/SongRender.hpp"
#include "sound/Songs.hpp"

namespace treadfire::sound {

class MusicRender {
public:
    // Out of range: done at once, with an empty buffer.
    explicit MusicRender(int index);

    // Does about `work` frames' worth; true once the track is done.
    bool step(std::size_t work);
    // Steps until `seconds` have passed (one step at least); true once done.
    bool run_for(double seconds);
    bool done() const { return done_; }
    // The finished track; empty before done(), and after the first take().
    PcmBuffer take();

private:
    // Held apart so that the render's reference to it stays good.
    std::unique_ptr<songs::Song> song_;
    std::unique_ptr<SongRender> render_;
    PcmBuffer out_;
    bool done_ = false;
};

}  // namespace treadfire::sound
