// SPDX-License-Identifier: MIT
#pragma once
// The editor scene's behaviour: turns presses on the grid, the palette, the
// tools and the header fields into edits of the level in editor_state(),
// and shows the level after each: the cells, the problems marked on their
// cells with the reason, the header's values, the bot's verdict.
//
// Every device edits: a finger or the mouse paints on the grid (a drag is
// one stroke; rectangle, line and copy go from press to release); the keys
// and a pad move a cursor over it and edit there (EditorControls). Menus
// and buttons take the focus as on every screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "editor/EditorControls.hpp"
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
class EditorGrid;
class LevelPreview;

class EditorScreen : public engine::Behaviour {
public:
    // Piece names "Piece_*" of the palette, in order.
    std::vector<engine::Ref<engine::Image>> pieceButtons;
    std::vector<engine::Ref<engine::Image>> toolButtons;  // in Tool order
    engine::Ref<engine::RectTransform> pieceFrame;        // round the piece in hand
    engine::Ref<engine::GameObject> grid;                 // hidden in the 3D view
    engine::Ref<EditorGrid> gridView;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> nameText, locationText, widthText, heightText, profileText, quotaText,
        liveText, parText, difficultyText;
    engine::Ref<engine::Text> problemsText, statusText, botText;
    engine::Ref<engine::Text> botButtonText, viewButtonText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> namePanel;  // over the editor while a name is typed
    engine::Ref<engine::Text> nameTyped, nameMessage;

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
    // The next problem: shown under the grid, the cursor on its cell.
    void EditorProblems();
    // The name's own keys on the screen (for a finger or a pad): a letter,
    // digit, '-' or '_', or '\b' to take the last one back.
    void NameKey(char c);
    void NameKeyOk();
    void NameKeyCancel();
    void EditorBack();

    // A finger or the mouse on the grid's cells.
    void grid_press(glm::ivec2 cell);
    void grid_drag(glm::ivec2 cell);
    void grid_release(glm::ivec2 cell);

    // The cursor's edits, for the keys and the pad.
    void move_cursor(glm::ivec2 by);
    void use_tool_at_cursor();
    void erase_at_cursor();
    void step_piece(int by);

private:
    // The tool in hand at `cell`, for a press and release at once (keys, pad).
    void use_tool_at(glm::ivec2 cell);
    void type_name();
    void commit_name();
    void stop_naming();
    // The level of the first visit: the command line's, or a new one.
    void open_first_level();
    // Whether the level may be played now; says why not when it may not.
    bool ready_to_play();
    void refresh();
    void say(std::string status);

    std::unique_ptr<BotTrial> trial_;
    std::unique_ptr<LevelPreview> preview_;
    std::string previewed_;            // the text the preview shows
    std::optional<glm::ivec2> press_;  // where a pointer's rectangle or line began
    std::optional<glm::ivec2> key_anchor_;
    bool renaming_ = false;
    std::string typed_;
    EditorControls controls_;
    std::size_t problem_ = 0;  // the problem shown under the grid
    std::string shown_text_;   // the level text the grid last showed
};

}  // namespace treadfire::editor
