// SPDX-License-Identifier: MIT
#pragma once
// What is wrong with a level being made, found the way the game finds it:
// the game's own map reader, then the rules a playable arena keeps that the
// reader does not (spawn points clear of the border and of each other and
// of the start, every spawn point able to reach the start, the arena's
// size). A level with any problem can be neither played nor shared.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "editor/MapDocument.hpp"

namespace treadfire::editor {

struct Problem {
    glm::ivec2 cell{-1, -1};  // the grid cell it is about; -1s for the level as a whole
    std::string key;          // the header key it is about, or ""
    std::string reason;       // one sentence for the player
    bool operator==(const Problem&) const = default;
};

class MapChecks {
public:
    // Every problem of `doc`, the grid's in reading order, in `language`;
    // `file` names the level in the reader's messages (which keep the
    // reader's own words).
    static std::vector<Problem> run(const MapDocument& doc, const std::string& file = "level",
                                    int language = 0);
    // Cells a tank can never cross: the border, rocks and trees (bricks,
    // barrels and crates can be shot away).
    static bool solid(char c) { return c == '#' || c == 'R' || c == 'T'; }
};

}  // namespace treadfire::editor
