// SPDX-License-Identifier: MIT
#pragma once
// The scenes a made level is played in. A test play from the editor keeps
// no records and every way out of the level leads back to the editor; a
// level of My Levels keeps its stars and best time under its own name and
// leads back to the menu. Neither opens any shipped level or location,
// whatever its header says.
#include <string>

#include "templates/LevelMap.hpp"

namespace engine {
class World;
}

namespace treadfire::editor {

inline constexpr const char* kTestPlayScene = "editor_play";
inline constexpr const char* kMyLevelScene = "my_level";

// Registers the scene in `world` and asks for it at the end of the frame.
void play_test(engine::World& world, LevelMap map);
void play_my_level(engine::World& world, LevelMap map, const std::string& name);

}  // namespace treadfire::editor
