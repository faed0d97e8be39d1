// SPDX-License-Identifier: MIT
#include "editor/LevelWayOut.hpp"

#include "engine/core/World.hpp"
#include "level/LEVEL_MANAGER.hpp"

namespace treadfire::editor {

// Once created, hands its scene name to the level manager as the exit scene, if the world has one.
void LevelWayOut::on_create() {
    if (auto* lm = world().find_object_of_type<LEVEL_MANAGER>()) lm->exit_scene = scene;
}

}  // namespace treadfire::editor
