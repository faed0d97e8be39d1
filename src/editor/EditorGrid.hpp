// SPDX-License-Identifier: MIT
#pragma once
// The level's grid seen from above: a cell per map cell in its piece's
// colour and letter, a mark on each cell with a problem, the cursor and the
// first corner of a rectangle or line. It is the grid's one raycast target
// too: each finger's or the mouse's press, drag and release over it go to
// the editor as cells (a press that leaves the grid keeps its last cell).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "editor/MapChecks.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace treadfire::editor {

class EditorScreen;

class EditorGrid : public engine::Behaviour, public engine::PointerHandler {
public:
    struct CellView {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> mark;  // shown on a cell with a problem
        engine::Ref<engine::Text> letter;
    };
    // Canvas units the grid takes each way at least; a taller screen gives
    // it the height the palette and the header leave.
    static constexpr float least_side = 480.0f;
    static constexpr float margin_x = 520.0f, margin_y = 240.0f;

    engine::Ref<EditorScreen> screen;
    std::vector<CellView> cells;  // max_side * max_side, row by row
    engine::Ref<engine::Image> cursor, anchor;

    // Shows `doc` with its problems, the cursor and the anchor (if any).
    void show(const MapDocument& doc, const std::vector<Problem>& problems, glm::ivec2 cursor_cell,
              std::optional<glm::ivec2> anchor_cell);
    // The cell of `doc` at a screen point, or nullopt off the grid.
    std::optional<glm::ivec2> cell_at(const MapDocument& doc, glm::vec2 screen_px) const;

    // The side the screen's layout gives the grid where the tools and the
    // fields sit above and below it (a narrow canvas); 0 to take the room
    // beside the palette and the header. The cells follow on the next frame.
    void set_side(float side);

    void on_frame() override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;

private:
    // Canvas units of one cell's side.
    float cell_size(const MapDocument& doc) const;
    void layout(const MapDocument& doc);
    glm::vec2 centre_of(const MapDocument& doc, glm::ivec2 cell, float size) const;

    std::optional<int> finger_;  // the press the grid follows; other fingers wait
    glm::ivec2 last_{0};
    glm::ivec2 shown_{0};  // the size laid out
    float shown_size_ = 0.0f;
    float given_side_ = 0.0f;
};

}  // namespace treadfire::editor
