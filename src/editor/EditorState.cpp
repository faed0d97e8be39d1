// SPDX-License-Identifier: MIT
#include "editor/EditorState.hpp"

#include "engine/core/World.hpp"

namespace treadfire::editor {

EditorState& editor_state(engine::World& world) {
    return world.state<EditorState>();
}

// The state is filled before the scene is requested, so EditorScreen::on_start() finds a level
// open and starts none itself. Tool, piece and view stay as the player left them.
void open_in_editor(engine::World& world, MapDocument doc, std::string name, std::string saved_text,
                    bool rename) {
    EditorState& s = editor_state(world);
    s.editor.open(std::move(doc), std::move(name));
    s.saved_text = std::move(saved_text);
    s.open = true;
    s.bot = {};
    s.status.clear();
    s.cursor = {1, 1};
    s.rename_on_open = rename;
    world.load_scene("editor");
}

}  // namespace treadfire::editor
