// SPDX-License-Identifier: MIT
#pragma once
// The editor scene's behaviour: turns presses on the grid, the palette, the
// tools and the header fields into edits of the level in editor_state(),
// and shows the level after each: the cells, the problems marked on their
// cells with the reason, the header's values, the bot's verdict.
//
// Every device edits: a finger or the mouse paints on the grid (a drag is
// one stroke; rectangle, line and copy go from press to release); the keys
// move a cursor (W A S D), use the tool there (F), erase (Delete), undo
// (Ctrl+Z) and redo (Ctrl+Y), change the piece ([ and ]); a pad moves the
// cursor with the right stick, uses the tool with the right trigger, erases
// with the left, changes the piece with the shoulders, undoes with X and
// redoes with Y. Menus and buttons take the focus as on every screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "editor/EditorState.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace treadfire::editor {

class BotTrial;
class LevelPreview;

class EditorScreen : public engine::Behaviour {
public:
    // One cell of the grid on the screen.
    struct CellView {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> mark;  // shown on a cell with a problem
        engine::Ref<engine::Text> letter;
    };
    // Canvas units the grid takes each way at least; a taller screen gives
    // it the height the palette and the header leave.
    static constexpr float grid_area = 480.0f;
    static constexpr float margin_x = 520.0f, margin_y = 240.0f;
    // Seconds between cursor steps while a stick is held.
    static constexpr double stick_repeat = 0.15;
    // Piece names "Piece_*" of the palette, in order.
    std::vector<engine::Ref<engine::Image>> pieceButtons;
    std::vector<engine::Ref<engine::Image>> toolButtons;  // in Tool order
    engine::Ref<engine::RectTransform> pieceFrame;        // round the piece in hand
    std::vector<CellView> cells;                          // max_side * max_side, row by row
    engine::Ref<engine::GameObject> grid;                 // hidden in the 3D view
    engine::Ref<engine::RectTransform> gridRect;
    engine::Ref<engine::Image> cursor, anchor;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> nameText, locationText, widthText, heightText, profileText, quotaText,
        liveText, parText, difficultyText;
    engine::Ref<engine::Text> problemsText, statusText, botText;
    engine::Ref<engine::Text> botButtonText, viewButtonText;
    engine::Ref<engine::Button> backButton;

    EditorScreen();
    ~EditorScreen() override;

    void on_start() override;
    void on_frame() override;
    void on_destroy() override;
    void inspect(engine::Inspector& in) override;

    // Buttons, named after these.
    void SelectPiece(char piece);
    void SelectTool(Tool tool);
    void EditorUndo();
    void EditorRedo();
    void ChangeSize(int dw, int dh);
    // A header number by `delta`, kept to the range the map format allows.
    void ChangeHeader(const char* key, int delta);
    void NextLocation();
    void EditorTestPlay();
    void EditorBotTry();
    void EditorView3d();
    void EditorSave();
    // The level as a code on the clipboard, and a level from a code there.
    void EditorExport();
    void EditorImport();
    void EditorNew();
    void EditorName();
    void EditorBack();

    // The grid under a finger or the mouse: the cell at a screen point, or
    // nullopt off the grid.
    std::optional<glm::ivec2> cell_at(glm::vec2 screen_px) const;
    void grid_press(glm::ivec2 cell);
    void grid_drag(glm::ivec2 cell);
    void grid_release(glm::ivec2 cell);

private:
    // The tool in hand at `cell`, for a press and release at once (keys, pad).
    void use_tool_at(glm::ivec2 cell);
    void read_keys();
    void read_pad();
    void type_name();
    void commit_name();
    void stop_naming();
    void step_piece(int by);
    void move_cursor(glm::ivec2 by);
    // Whether the level may be played now; says why not when it may not.
    bool ready_to_play();
    void refresh();
    void layout_grid();
    // Canvas units of one cell side.
    float cell_size() const;
    void say(std::string status);

    std::unique_ptr<BotTrial> trial_;
    std::unique_ptr<LevelPreview> preview_;
    std::string previewed_;            // the text the preview shows
    std::optional<glm::ivec2> press_;  // where a pointer's rectangle or line began
    std::optional<glm::ivec2> key_anchor_;
    bool renaming_ = false;
    std::string typed_;
    int shown_width_ = 0, shown_height_ = 0;
    float shown_size_ = 0.0f;
    double stick_wait_ = 0.0;
    bool fire_held_ = false, wipe_held_ = false;  // the triggers past half way
    std::string shown_text_;                      // the level text the grid last showed
};

}  // namespace treadfire::editor
