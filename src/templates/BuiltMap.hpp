// SPDX-License-Identifier: MIT
#pragma once
// The map the world's current level was built from, as text: a recording
// keeps it, so a replay plays that map whatever the level files hold later.
#include <memory>
#include <string>

#include "engine/core/WorldState.hpp"

namespace treadfire {

struct BuiltMap : engine::WorldState {
    std::string scene;
    std::shared_ptr<const std::string> text;  // null until a level is built
};

}  // namespace treadfire
