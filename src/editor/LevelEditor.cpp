// SPDX-License-Identifier: MIT
#include "editor/LevelEditor.hpp"

#include <algorithm>
#include <cstdlib>

#include "level/Locations.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire::editor {

// The check runs at once, so problems_ describes the document before any edit.
LevelEditor::LevelEditor(MapDocument doc, std::string name)
    : doc_(std::move(doc)), name_(std::move(name)), stroke_start_(doc_) {
    check();
}

// An open stroke is abandoned, or its end would file the previous level as an undo step of this
// one. The clip is kept and can be pasted into the new level.
void LevelEditor::open(MapDocument doc, std::string name) {
    doc_ = std::move(doc);
    name_ = std::move(name);
    undo_.clear();
    redo_.clear();
    stroking_ = false;
    check();
}

bool LevelEditor::unique_piece(char c) {
    return c == 'P' || c == 'S' || c == 'a' || c == 'b' || c == 'c';
}

// A unique piece is moved, not repeated: its other copies turn to ground. The bounds test comes
// first, so placing it off the grid does not lose the one already there.
void LevelEditor::place(glm::ivec2 cell, char piece) {
    if (!doc_.inside(cell)) return;
    if (unique_piece(piece))
        for (glm::ivec2 old : doc_.find_all(piece))
            if (old != cell) doc_.set(old, ground);
    doc_.set(cell, piece);
}

// The end of every edit: files the state before it as an undo step, drops the redo steps and
// checks the level again. An edit that changed nothing leaves the history alone and returns false.
bool LevelEditor::keep(const MapDocument& before) {
    if (doc_ == before) return false;
    undo_.push_back(before);
    if (undo_.size() > history_steps) undo_.erase(undo_.begin());
    redo_.clear();
    check();
    return true;
}

void LevelEditor::check() {
    problems_ = MapChecks::run(doc_, name_.empty() ? "level" : name_, game_settings().PEREVOD);
}

bool LevelEditor::paint(glm::ivec2 cell, char piece) {
    const MapDocument before = doc_;
    place(cell, piece);
    return keep(before);
}

bool LevelEditor::fill_rect(glm::ivec2 a, glm::ivec2 b, char piece) {
    const MapDocument before = doc_;
    // The corners may come in any order and are cut to the grid. Filling with a unique piece
    // leaves it only on the last cell, the bottom right.
    const glm::ivec2 lo = glm::max(glm::min(a, b), glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::max(a, b), glm::ivec2(doc_.width() - 1, doc_.height() - 1));
    for (int r = lo.y; r <= hi.y; ++r)
        for (int c = lo.x; c <= hi.x; ++c) place({c, r}, piece);
    return keep(before);
}

// Bresenham's line, both ends included. From (0, 0) to (3, 1) it gives (0, 0), (1, 0), (2, 1), (3,
// 1).
std::vector<glm::ivec2> LevelEditor::line_cells(glm::ivec2 a, glm::ivec2 b) {
    std::vector<glm::ivec2> out;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (glm::ivec2 p = a;;) {
        out.push_back(p);
        if (p == b) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

bool LevelEditor::line(glm::ivec2 a, glm::ivec2 b, char piece) {
    const MapDocument before = doc_;
    for (glm::ivec2 p : line_cells(a, b)) place(p, piece);
    return keep(before);
}

void LevelEditor::copy(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 lo = glm::max(glm::min(a, b), glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::max(a, b), glm::ivec2(doc_.width() - 1, doc_.height() - 1));
    // An area wholly off the grid keeps the earlier clip.
    if (lo.x > hi.x || lo.y > hi.y) return;
    clip_.clear();
    for (int r = lo.y; r <= hi.y; ++r) {
        std::string row;
        for (int c = lo.x; c <= hi.x; ++c) row += doc_.at({c, r});
        clip_.push_back(row);
    }
}

glm::ivec2 LevelEditor::clip_size() const {
    return clip_.empty() ? glm::ivec2(0) : glm::ivec2(clip_[0].size(), clip_.size());
}

// Cells falling past the edge are skipped by place(), and the whole paste is one undo step.
bool LevelEditor::paste(glm::ivec2 at) {
    const MapDocument before = doc_;
    for (std::size_t r = 0; r < clip_.size(); ++r)
        for (std::size_t c = 0; c < clip_[r].size(); ++c) place(at + glm::ivec2(c, r), clip_[r][c]);
    return keep(before);
}

bool LevelEditor::set_header(const std::string& key, const std::string& value) {
    const MapDocument before = doc_;
    doc_.set_header(key, value);
    return keep(before);
}

bool LevelEditor::set_location(Location l) {
    return set_header("location", Locations::all[static_cast<std::size_t>(l)].name);
}

bool LevelEditor::resize(int width, int height) {
    const MapDocument before = doc_;
    doc_.resize(std::clamp(width, MapDocument::min_side, MapDocument::max_side),
                std::clamp(height, MapDocument::min_side, MapDocument::max_side));
    return keep(before);
}

bool LevelEditor::replace(MapDocument doc) {
    const MapDocument before = doc_;
    doc_ = std::move(doc);
    return keep(before);
}

void LevelEditor::begin_stroke() {
    stroking_ = true;
    stroke_start_ = doc_;
}

bool LevelEditor::stroke(glm::ivec2 cell, char piece) {
    if (!stroking_) return paint(cell, piece);
    // Off the grid, was equals piece, so the result is false.
    const char was = doc_.inside(cell) ? doc_.at(cell) : piece;
    place(cell, piece);
    return was != piece;
}

// Files the whole stroke as one step, measured from the copy begin_stroke() took.
void LevelEditor::end_stroke() {
    if (!stroking_) return;
    stroking_ = false;
    keep(stroke_start_);
}

bool LevelEditor::undo() {
    // A stroke still open is filed first, so undo takes back that stroke and not the edit before
    // it.
    end_stroke();
    if (undo_.empty()) return false;
    redo_.push_back(std::move(doc_));
    doc_ = std::move(undo_.back());
    undo_.pop_back();
    check();
    return true;
}

// Mirrors undo(). Steps exist here only until the next real edit, when keep() clears them.
bool LevelEditor::redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(doc_));
    doc_ = std::move(redo_.back());
    redo_.pop_back();
    check();
    return true;
}

}  // namespace treadfire::editor
