// SPDX-License-Identifier: MIT
#pragma once
// A level map as the editor holds it: the file's own lines, each with its
// own line ending, so that saving a map nobody edited gives back its bytes
// and an edit rewrites only the lines it touched. The header is read and
// written by key ("par: 60"); the grid is the non-blank lines after "grid:".
//
// The document accepts maps the game would refuse (no start yet, a second
// spawner): that is what a level looks like while it is being made. What
// the game would say about it comes from MapChecks.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "templates/LevelMap.hpp"

namespace treadfire::editor {

class MapDocument {
public:
    // Side lengths an arena may have: what the game's camera, bot and
    // difficulty tables were made for.
    static constexpr int min_side = 12;
    static constexpr int max_side = 20;

    // Splits `text` into lines. Refuses only text that has no grid to edit
    // (no "grid:" line, or rows of different widths), with the line in
    // `error` ("file:line:column: reason").
    static std::optional<MapDocument> from_text(const std::string& text, const std::string& file,
                                                std::string& error);
    // A new level: the default header and a `width` x `height` border ring.
    static MapDocument blank(int width = 16, int height = 14);

    // The file's bytes: every line as it was read unless an edit changed it.
    std::string text() const;

    int width() const { return rows_.empty() ? 0 : static_cast<int>(line(0).size()); }
    int height() const { return static_cast<int>(rows_.size()); }
    bool inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width() && cell.y < height();
    }
    // Row 0 is the far side (+Z), as in the file.
    char at(glm::ivec2 cell) const;
    void set(glm::ivec2 cell, char c);
    std::vector<glm::ivec2> find_all(char c) const;
    // The line (0-based) a grid row stands on, for messages.
    int row_line(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    int grid_line() const { return grid_; }

    // A header value, trimmed; nullopt when the key is not there.
    std::optional<std::string> header(const std::string& key) const;
    // Writes a header value in place, keeping the rest of its line; a new
    // key goes just above "grid:".
    void set_header(const std::string& key, const std::string& value);
    Location location() const;

    // A new size, grown or shrunk about the centre. A border ring round the
    // old edge moves out (or in) to the new edge; cells coming in are open
    // ground.
    void resize(int width, int height);

    bool operator==(const MapDocument&) const = default;

private:
    struct Line {
        std::string text;
        std::string end;  // "\n", "\r\n", "\r" or "" for a last line without one
        bool operator==(const Line&) const = default;
    };
    const std::string& line(int row) const {
        return lines_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])].text;
    }
    std::string& line(int row) {
        return lines_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])].text;
    }
    // The ending new lines get: the file's first.
    std::string usual_end() const;
    int header_line(const std::string& key) const;

    std::string bom_;
    std::vector<Line> lines_;
    int grid_ = -1;          // the "grid:" line
    std::vector<int> rows_;  // lines of the grid rows, top first
};

}  // namespace treadfire::editor
