// SPDX-License-Identifier: MIT
#include "editor/MapDocument.hpp"

#include <algorithm>

#include "level/Locations.hpp"

namespace treadfire::editor {

namespace {

// Holds a level file as a list of lines and finds its parts by index: grid_ is the "grid:" line,
// rows_ the lines of the grid rows. Cells and header values are read and written through those
// indexes straight in the lines, and text() joins the lines again. Whatever adds or removes lines
// must therefore correct the indexes as well: set_header() shifts them for a new key, and resize()
// builds rows_ anew.
constexpr const char* kBom = "\xEF\xBB\xBF";

// Strips spaces and tabs only. The early return matters because both searches fail on a blank
// string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool blank_line(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The header every new level starts from; the map format needs each key.
constexpr const char* kBlankHeader =
    "location: forest\n"
    "TYPE_TANKS: 0\n"
    "ALLLEVEL: 5\n"
    "ENEMY_ALL_TANKS: 1\n"
    "Cname_next_level: menu\n"
    "name_next_level_save: LEVEL_1\n"
    "Winter_n: 0\n"
    "Desert_n: 0\n"
    "music: 0\n"
    "par: 60\n"
    "grid:\n";

}  // namespace

std::optional<MapDocument> MapDocument::from_text(const std::string& text, const std::string& file,
                                                  std::string& error) {
    MapDocument d;
    std::size_t pos = 0;
    if (text.starts_with(kBom)) {
        // The mark is kept apart so that it does not become part of the first line's key; text()
        // puts it back in front.
        d.bom_ = kBom;
        pos = 3;
    }
    // The same line breaks the game's reader takes: "\n", "\r\n" and "\r".
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        Line l;
        // No break is left, so the rest is the last line, with an empty ending. "a\r\nb" gives "a"
        // with "\r\n" and "b" with "".
        if (end == std::string::npos) {
            l.text = text.substr(pos);
            pos = text.size();
        } else {
            l.text = text.substr(pos, end - pos);
            const std::size_t n =
                text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
            l.end = text.substr(end, n);
            pos = end + n;
        }
        d.lines_.push_back(std::move(l));
    }
    for (std::size_t i = 0; i < d.lines_.size(); ++i) {
        const std::string& t = d.lines_[i].text;
        // Up to "grid:" the lines are only stored; header keys and values are not checked here.
        if (d.grid_ < 0) {
            if (trim(t) == "grid:") d.grid_ = static_cast<int>(i);
            continue;
        }
        // Blank lines stay in lines_ but get no row, so neighbouring rows need not be on
        // neighbouring lines.
        if (blank_line(t)) continue;
        // Each row is held to the width of the first, which is what lets width() read row 0 alone.
        // A row of 14 cells after a first of 16 is reported at column 15.
        if (!d.rows_.empty() && t.size() != d.line(0).size()) {
            // Where the game's reader puts it: just past the shorter row.
            const std::size_t col = std::min(t.size(), d.line(0).size()) + 1;
            error = file + ":" + std::to_string(i + 1) + ":" + std::to_string(col) + ": row is " +
                    std::to_string(t.size()) + " cells wide, the first row " +
                    std::to_string(d.line(0).size());
            return std::nullopt;
        }
        d.rows_.push_back(static_cast<int>(i));
    }
    if (d.grid_ < 0) {
        // Reported one line past the end, where the missing line could have stood.
        error = file + ":" + std::to_string(d.lines_.size() + 1) + ":1: missing \"grid:\"";
        return std::nullopt;
    }
    if (d.rows_.empty()) {
        error = file + ":" + std::to_string(d.grid_ + 1) + ":1: the grid has no rows";
        return std::nullopt;
    }
    return d;
}

MapDocument MapDocument::blank(int width, int height) {
    width = std::clamp(width, min_side, max_side);
    height = std::clamp(height, min_side, max_side);
    std::string text = kBlankHeader;
    for (int r = 0; r < height; ++r) {
        const bool edge = r == 0 || r == height - 1;
        text += edge ? std::string(static_cast<std::size_t>(width), '#')
                     : "#" + std::string(static_cast<std::size_t>(width - 2), '.') + "#";
        text += "\n";
    }
    std::string unused;
    // The text has a "grid:" line and at least min_side rows of equal width, so from_text cannot
    // refuse it and the result can be taken unchecked.
    return *from_text(text, "new", unused);
}

std::string MapDocument::text() const {
    std::string out = bom_;
    for (const Line& l : lines_) out += l.text + l.end;
    return out;
}

// Does no range check: the caller must have made sure of inside(). set(), in contrast, ignores
// cells off the grid.
char MapDocument::at(glm::ivec2 cell) const {
    return line(cell.y)[static_cast<std::size_t>(cell.x)];
}

void MapDocument::set(glm::ivec2 cell, char c) {
    if (inside(cell)) line(cell.y)[static_cast<std::size_t>(cell.x)] = c;
}

std::vector<glm::ivec2> MapDocument::find_all(char c) const {
    std::vector<glm::ivec2> out;
    for (int r = 0; r < height(); ++r)
        for (int col = 0; col < width(); ++col)
            if (at({col, r}) == c) out.push_back({col, r});
    return out;
}

int MapDocument::header_line(const std::string& key) const {
    // Stops at "grid:", so rows are not taken for keys. Lines starting with '#' are comments, and
    // of a repeated key the first one counts.
    for (int i = 0; i < grid_; ++i) {
        const std::string& t = lines_[static_cast<std::size_t>(i)].text;
        const std::string s = trim(t);
        if (s.empty() || s[0] == '#') continue;
        const auto colon = t.find(':');
        if (colon != std::string::npos && trim(t.substr(0, colon)) == key) return i;
    }
    return -1;
}

std::optional<std::string> MapDocument::header(const std::string& key) const {
    const int i = header_line(key);
    if (i < 0) return std::nullopt;
    const std::string& t = lines_[static_cast<std::size_t>(i)].text;
    // Cut at the first colon, so a value may contain colons itself.
    std::string v = trim(t.substr(t.find(':') + 1));
    if (!v.empty() && v.back() == '\r') v.pop_back();
    return v;
}

void MapDocument::set_header(const std::string& key, const std::string& value) {
    const int i = header_line(key);
    if (i < 0) {
        lines_.insert(lines_.begin() + grid_, Line{key + ": " + value, usual_end()});
        // The new line pushed "grid:" and every row down by one; without this shift the cells
        // would be read from the wrong lines.
        ++grid_;
        for (int& r : rows_) ++r;
        return;
    }
    std::string& t = lines_[static_cast<std::size_t>(i)].text;
    const auto colon = t.find(':');
    auto b = t.find_first_not_of(" \t", colon + 1);
    // A key with no value yet: "par:" becomes "par: 60".
    if (b == std::string::npos) {
        t = t.substr(0, colon + 1) + " " + value;
        return;
    }
    const auto e = t.find_last_not_of(" \t");
    // Replaces just the span from the first to the last visible character of the value, so "par:
    // 60 " set to 75 becomes "par:  75 ".
    t = t.substr(0, b) + value + t.substr(e + 1);
}

Location MapDocument::location() const {
    const int l = Locations::by_name(header("location").value_or(""));
    // A name that by_name answers with a negative number counts as forest.
    return l < 0 ? Location::Forest : static_cast<Location>(l);
}

std::string MapDocument::usual_end() const {
    for (const Line& l : lines_)
        if (!l.end.empty()) return l.end;
    return "\n";
}

void MapDocument::resize(int new_width, int new_height) {
    // These limits are wider than min_side and max_side, so a size the game does not take can come
    // out of here; MapChecks then reports it.
    new_width = std::clamp(new_width, 4, 64);
    new_height = std::clamp(new_height, 4, 64);
    const int w = width(), h = height();
    if (new_width == w && new_height == h) return;
    // One edge cell that is not '#' is enough for the edge to be treated as ordinary cells.
    bool ring = true;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if ((r == 0 || c == 0 || r == h - 1 || c == w - 1) && at({c, r}) != '#') ring = false;
    // Odd growth puts the extra column on the right and the extra row at the bottom.
    const glm::ivec2 shift{(new_width - w) / 2, (new_height - h) / 2};
    std::vector<std::string> grid(static_cast<std::size_t>(new_height),
                                  std::string(static_cast<std::size_t>(new_width), '.'));
    // With a ring, the old edge is not copied and the new edge is kept free for the new one. From
    // 16 to 12 wide the shift is -2: column 3 lands on 1, while column 2 would land on 0 and is
    // dropped.
    const int skip = ring ? 1 : 0;
    for (int r = skip; r < h - skip; ++r)
        for (int c = skip; c < w - skip; ++c) {
            const glm::ivec2 to = glm::ivec2(c, r) + shift;
            if (to.x < skip || to.y < skip || to.x >= new_width - skip || to.y >= new_height - skip)
                continue;
            grid[static_cast<std::size_t>(to.y)][static_cast<std::size_t>(to.x)] = at({c, r});
        }
    if (ring)
        for (int r = 0; r < new_height; ++r)
            for (int c = 0; c < new_width; ++c)
                if (r == 0 || c == 0 || r == new_height - 1 || c == new_width - 1)
                    grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';

    // The old rows' lines give way to the new rows, in the place of the first.
    const std::string end = usual_end();
    // Read before the rows are erased, so a file that ended without a line break still does.
    const std::string last_end = lines_[static_cast<std::size_t>(rows_.back())].end;
    const int first = rows_.front();
    // Erased from the last row up, so that the indexes still to come stay right. Blank lines
    // between old rows remain and end up below the new rows.
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) lines_.erase(lines_.begin() + *it);
    rows_.clear();
    for (int r = 0; r < new_height; ++r) {
        const bool last = r + 1 == new_height;
        lines_.insert(lines_.begin() + first + r,
                      Line{grid[static_cast<std::size_t>(r)], last ? last_end : end});
        rows_.push_back(first + r);
    }
}

}  // namespace treadfire::editor
