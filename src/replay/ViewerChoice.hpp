// SPDX-License-Identifier: MIT
#pragma once
// The replay the viewer scene is to show, chosen before it loads (WATCH on
// the win panel, --replay FILE in a window).
#include <memory>
#include <string>

#include "engine/core/WorldState.hpp"

namespace treadfire::replay {

class Replay;

struct ViewerChoice : engine::WorldState {
    std::shared_ptr<const Replay> replay;
    std::string back_to = "menu";  // the scene BACK goes to
    // WATCH on the win panel: the viewer shows the run just played.
    bool watch_this_run = false;
};

}  // namespace treadfire::replay
