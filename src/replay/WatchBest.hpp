// SPDX-License-Identifier: MIT
#pragma once
// The WATCH mark on a level's tile, on the holder of its button: the button
// shows while the level's best run is kept in replays/, and a press opens
// that run in the replay viewer.
#include <string>

#include "engine/core/Behaviour.hpp"

namespace treadfire::replay {

class WatchBest : public engine::Behaviour {
public:
    std::string level;

    void on_enable() override;
    // Opens the best run in the viewer (refused with a log line when the
    // file is no good replay).
    void watch();
};

}  // namespace treadfire::replay
