// SPDX-License-Identifier: MIT
#pragma once
// A bug report asked for in this world (F8, or the pause panel's button),
// and the note that says where the last one went.
#include <string>

#include "engine/core/WorldState.hpp"

namespace treadfire::replay {

struct ReportRequest : engine::WorldState {
    bool wanted = false;
    std::string note;       // shown on the level's screen while it is fresh
    double note_until = 0;  // unscaled seconds
    std::string last_folder;
};

}  // namespace treadfire::replay
