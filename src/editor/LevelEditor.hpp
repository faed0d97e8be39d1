// SPDX-License-Identifier: MIT
#pragma once
// The editing of one level: the tools a player paints with, each use one
// step that undo takes back, and the problems of the level as it stands.
//
// The start, the spawner and each spawn point exist once: placing one
// moves it. A drag of the brush is one step (begin_stroke ... end_stroke).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "editor/MapChecks.hpp"
#include "editor/MapDocument.hpp"

namespace treadfire::editor {

class LevelEditor {
public:
    // At least this many steps can be undone; older ones are dropped.
    static constexpr std::size_t history_steps = 256;
    // Open ground: what the eraser paints.
    static constexpr char ground = '.';

    explicit LevelEditor(MapDocument doc = MapDocument::blank(), std::string name = "");

    const MapDocument& document() const { return doc_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Starts over on another level; the history goes with the old one.
    void open(MapDocument doc, std::string name);

    // Each returns whether the level changed (a step was kept).
    bool paint(glm::ivec2 cell, char piece);
    bool erase(glm::ivec2 cell) { return paint(cell, ground); }
    // Every cell of the rectangle with corners `a` and `b`.
    bool fill_rect(glm::ivec2 a, glm::ivec2 b, char piece);
    // The cells of the straight line from `a` to `b`, ends included.
    bool line(glm::ivec2 a, glm::ivec2 b, char piece);
    // Copies the rectangle with corners `a` and `b` (clipped to the grid).
    void copy(glm::ivec2 a, glm::ivec2 b);
    bool has_clip() const { return !clip_.empty(); }
    glm::ivec2 clip_size() const;
    // The copied cells with their top-left corner at `at`; what falls off
    // the grid is left out.
    bool paste(glm::ivec2 at);
    bool set_header(const std::string& key, const std::string& value);
    bool set_location(Location l);
    bool resize(int width, int height);
    // The whole level for another (a pasted code), as one step.
    bool replace(MapDocument doc);

    void begin_stroke();
    bool stroke(glm::ivec2 cell, char piece);
    void end_stroke();

    bool undo();
    bool redo();
    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }

    const std::vector<Problem>& problems() const { return problems_; }
    // A level can be played and shared once nothing is wrong with it.
    bool playable() const { return problems_.empty(); }
    // The cells a line from `a` to `b` covers.
    static std::vector<glm::ivec2> line_cells(glm::ivec2 a, glm::ivec2 b);
    static bool unique_piece(char c);

private:
    void place(glm::ivec2 cell, char piece);
    // Keeps `before` as an undo step when the document changed since.
    bool keep(const MapDocument& before);
    void check();

    MapDocument doc_;
    std::string name_;
    std::vector<MapDocument> undo_, redo_;
    std::vector<std::string> clip_;
    bool stroking_ = false;
    MapDocument stroke_start_;
    std::vector<Problem> problems_;
};

}  // namespace treadfire::editor
