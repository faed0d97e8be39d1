// SPDX-License-Identifier: MIT
#include "editor/EditorGrid.hpp"

#include <algorithm>
#include <cmath>

#include "editor/EditorPieces.hpp"
#include "editor/EditorScreen.hpp"
#include "editor/EditorState.hpp"
#include "editor/LevelEditor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire::editor {

// A side given through set_side() wins over measuring. Otherwise the parent's rect less the
// margins counts, but never less than least_side, which also serves when there is no parent rect.
float EditorGrid::cell_size(const MapDocument& doc) const {
    float side = least_side;
    const engine::Transform* parent = game_object().transform().parent();
    if (given_side_ > 0.0f)
        side = given_side_;
    else if (const auto* canvas =
                 parent ? parent->game_object().get_component<engine::RectTransform>() : nullptr) {
        const glm::vec2 room = canvas->rect_size() - glm::vec2(margin_x, margin_y);
        side = std::max(side, std::min(room.x, room.y));
    }
    // The longer side of the map sets the cell, so cells stay square: a side of 600 and a 20 x 10
    // map give 30.
    return side / static_cast<float>(std::max(doc.width(), doc.height()));
}

void EditorGrid::set_side(float side) {
    given_side_ = side;
    // No cell has size 0, so the next show() or on_frame() lays the grid out again. A side of 0
    // returns to measuring.
    shown_size_ = 0.0f;
}

glm::vec2 EditorGrid::centre_of(const MapDocument& doc, glm::ivec2 cell, float size) const {
    // The origin is the middle of the grid, and y grows upward while rows count down. At 5 x 5 and
    // size 30, cell (0, 0) is at (-60, 60) and cell (4, 4) at (60, -60).
    return {(static_cast<float>(cell.x) - (doc.width() - 1) * 0.5f) * size,
            ((doc.height() - 1) * 0.5f - static_cast<float>(cell.y)) * size};
}

void EditorGrid::layout(const MapDocument& doc) {
    const float size = cell_size(doc);
    // Walks the whole pool of max_side x max_side views and hides those outside the map, so cells
    // must hold that many; both callers skip the layout when it is empty.
    for (int r = 0; r < MapDocument::max_side; ++r)
        for (int c = 0; c < MapDocument::max_side; ++c) {
            const CellView& v = cells[static_cast<std::size_t>(r * MapDocument::max_side + c)];
            engine::Image* img = v.image.get();
            if (!img) continue;
            const bool used = c < doc.width() && r < doc.height();
            img->game_object().set_active(used);
            if (!used) continue;
            auto* rt = img->game_object().get_component<engine::RectTransform>();
            rt->anchored_position = centre_of(doc, {c, r}, size);
            // A gap that stays at least a pixel wide on small screens.
            rt->size_delta = glm::vec2(size - std::max(1.5f, size * 0.06f));
            if (auto* t = v.letter.get()) t->font_size = size * 0.6f;
        }
    if (auto* rt = game_object().get_component<engine::RectTransform>())
        rt->size_delta = size * glm::vec2(doc.width(), doc.height());
    shown_ = {doc.width(), doc.height()};
    shown_size_ = size;
}

void EditorGrid::show(const MapDocument& doc, const std::vector<Problem>& problems,
                      glm::ivec2 cursor_cell, std::optional<glm::ivec2> anchor_cell) {
    if (cells.empty()) return;
    // Comparing floats exactly works here, as the same inputs give the same size again.
    if (shown_ != glm::ivec2(doc.width(), doc.height()) || cell_size(doc) != shown_size_)
        layout(doc);
    std::vector<char> marked(static_cast<std::size_t>(doc.width() * doc.height()), 0);
    // Problems whose cell lies off the map have no flag to set; several on one cell share one
    // mark.
    for (const Problem& p : problems)
        if (doc.inside(p.cell))
            marked[static_cast<std::size_t>(p.cell.y * doc.width() + p.cell.x)] = 1;
    // A map larger than the game plays (edited by hand) shows its first
    // cells; the checks say it is too large.
    const int rows = std::min(doc.height(), MapDocument::max_side);
    const int cols = std::min(doc.width(), MapDocument::max_side);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Two strides are in use: views lie max_side to a row, marks doc.width(). In a map 10
            // wide, cell (3, 2) has mark 23.
            const CellView& v = cells[static_cast<std::size_t>(r * MapDocument::max_side + c)];
            const EditorPiece& p = piece_of(doc.at({c, r}));
            if (auto* img = v.image.get()) img->color = p.color;
            if (auto* t = v.letter.get()) t->text = p.letter;
            if (auto* m = v.mark.get())
                m->game_object().set_active(marked[static_cast<std::size_t>(r * doc.width() + c)]);
        }
    const float size = shown_size_;
    auto place = [&](engine::Image* img, std::optional<glm::ivec2> cell) {
        if (!img) return;
        const bool there = cell && doc.inside(*cell);
        img->game_object().set_active(there);
        if (!there) return;
        auto* rt = img->game_object().get_component<engine::RectTransform>();
        rt->anchored_position = centre_of(doc, *cell, size);
        rt->size_delta = glm::vec2(size + 2.0f);
    };
    place(cursor.get(), cursor_cell);
    place(anchor.get(), anchor_cell);
}

void EditorGrid::on_frame() {
    // A window made larger or smaller lays the grid out again.
    const MapDocument& doc = editor_state(world()).editor.document();
    if (!cells.empty() && cell_size(doc) != shown_size_) layout(doc);
}

std::optional<glm::ivec2> EditorGrid::cell_at(const MapDocument& doc, glm::vec2 screen_px) const {
    const auto* rect = game_object().get_component<engine::RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->screen_to_local(screen_px, local)) return std::nullopt;
    const float size = cell_size(doc);
    // The inverse of centre_of(): at width 5 and size 30, x = -60 gives -2 + 2.5 = 0.5, column 0.
    // floor() matters left of the grid, where -0.2 becomes -1 and is refused; a bare cast would
    // make it column 0.
    const glm::ivec2 cell{static_cast<int>(std::floor(local.x / size + doc.width() * 0.5f)),
                          static_cast<int>(std::floor(doc.height() * 0.5f - local.y / size))};
    if (!doc.inside(cell)) return std::nullopt;
    return cell;
}

void EditorGrid::on_pointer_down(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    // The first finger to land on a cell owns the stroke; others are ignored until it lifts.
    if (!s || finger_) return;
    const auto cell = cell_at(editor_state(world()).editor.document(), e.position);
    if (!cell) return;
    finger_ = e.pointer_id;
    last_ = *cell;
    s->grid_press(*cell);
}

void EditorGrid::on_drag(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    if (!s || finger_ != e.pointer_id) return;
    const auto cell = cell_at(editor_state(world()).editor.document(), e.position);
    // Off the grid last_ stays put, so a finger that comes back is joined by a line to the cell it
    // left.
    if (!cell || *cell == last_) return;
    // Every cell the finger passed over, however fast it went.
    const auto path = LevelEditor::line_cells(last_, *cell);
    last_ = *cell;
    // Starts at 1 because the first cell of the path is the old last_, already passed on.
    for (std::size_t i = 1; i < path.size(); ++i) s->grid_drag(path[i]);
}

void EditorGrid::on_pointer_up(const engine::PointerEvent& e) {
    EditorScreen* s = screen.get();
    if (!s || finger_ != e.pointer_id) return;
    finger_.reset();
    // A release off the grid ends the stroke at the last cell inside.
    if (const auto cell = cell_at(editor_state(world()).editor.document(), e.position))
        last_ = *cell;
    s->grid_release(last_);
}

}  // namespace treadfire::editor
