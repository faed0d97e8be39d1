// SPDX-License-Identifier: MIT
#include "editor/EditorGrid.hpp"

#include "editor/EditorScreen.hpp"
#include "editor/LevelEditor.hpp"

namespace treadfire::editor {

void EditorGrid::on_pointer_down(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    if (!s || finger_) return;
    const auto cell = s->cell_at(e.position);
    if (!cell) return;
    finger_ = e.pointer_id;
    last_ = *cell;
    s->grid_press(*cell);
}

void EditorGrid::on_drag(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    if (!s || finger_ != e.pointer_id) return;
    const auto cell = s->cell_at(e.position);
    if (!cell || *cell == last_) return;
    // Every cell the finger passed over, however fast it went.
    const auto path = LevelEditor::line_cells(last_, *cell);
    last_ = *cell;
    for (std::size_t i = 1; i < path.size(); ++i) s->grid_drag(path[i]);
}

void EditorGrid::on_pointer_up(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    if (!s || finger_ != e.pointer_id) return;
    finger_.reset();
    if (const auto cell = s->cell_at(e.position)) last_ = *cell;
    s->grid_release(last_);
}

}  // namespace treadfire::editor
