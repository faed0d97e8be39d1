// SPDX-License-Identifier: MIT
#include "editor/EditorState.hpp"

#include "engine/core/World.hpp"

namespace treadfire::editor {

EditorState& editor_state() {
    return engine::world().state<EditorState>();
}

}  // namespace treadfire::editor
