// SPDX-License-Identifier: MIT
#pragma once
// Where a made level's exit button leads (the editor after a test play, the
// menu from My Levels): given to the level's bootstrap once the scene is
// live, since nothing of a scene can be looked up while it is built.
#include <string>

#include "engine/core/Behaviour.hpp"

namespace treadfire::editor {

class LevelWayOut : public engine::Behaviour {
public:
    std::string scene;

    void on_create() override;
};

}  // namespace treadfire::editor
