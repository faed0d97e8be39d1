// SPDX-License-Identifier: MIT
#pragma once
// The scene "editor" (MAKE A LEVEL on the main menu, or --scene editor): the
// level's grid seen from above in the middle, the palette on the left, the
// tools above, the header's fields on the right and the ways to play, save
// and leave below. Built from editor_state(), so it opens where the player
// left it.
namespace engine {
class World;
}

namespace treadfire::editor {

inline constexpr const char* kEditorScene = "editor";

void build_editor_scene(engine::World& w);
void register_editor_scene();

}  // namespace treadfire::editor
