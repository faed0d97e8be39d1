// SPDX-License-Identifier: MIT
#pragma once
// What the editor keeps while the player goes off to test-play a level and
// comes back: the level with its undo history, the tool and piece in hand,
// the cursor, the last word from the bot. One per world, as all game state;
// the editor scene reads it when it opens.
#include <string>

#include <glm/glm.hpp>

#include "editor/LevelEditor.hpp"
#include "engine/core/WorldState.hpp"

namespace treadfire::editor {

enum class Tool { Paint, Erase, Rect, Line, Copy, Paste };

// What the bot did on the level the last time it tried.
struct BotVerdict {
    bool ran = false;
    bool won = false;
    bool timed_out = false;
    double seconds = 0.0;
    double difficulty = 0.0;
    std::string text;  // the level text it played, to tell when it is out of date
};

struct EditorState : engine::WorldState {
    LevelEditor editor;
    bool open = false;       // a level is in the editor (false: the next visit starts one)
    std::string saved_text;  // the level as last saved or opened, to tell unsaved changes
    Tool tool = Tool::Paint;
    char piece = '2';
    glm::ivec2 cursor{1, 1};
    bool view_3d = false;
    BotVerdict bot;
    std::string status;           // the last message to the player
    bool rename_on_open = false;  // the editor opens with the name being typed

    // Nothing here is part of the state dump: the editor scene's behaviour
    // publishes what it shows.
};

EditorState& editor_state(engine::World& world);

// Puts `doc` in the current world's editor, its history started afresh, and
// asks for the editor scene. `saved_text` is what the level's file holds
// ("" for a level not saved yet).
void open_in_editor(engine::World& world, MapDocument doc, std::string name, std::string saved_text,
                    bool rename = false);

}  // namespace treadfire::editor
