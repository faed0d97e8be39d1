// SPDX-License-Identifier: MIT
#include "templates/LevelMap.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "templates/LevelScenes.hpp"

#include "engine/os/DataPaths.hpp"
#include "engine/os/RegularFile.hpp"

namespace treadfire {

namespace {

// Turns the plain text of a level map into a LevelMap, or into a single message that gives file,
// line and column. The text passes through three stages: it is split into lines, the "key: value"
// header is read up to "grid:", and the rows after it are collected. Checks that need the whole
// map, such as missing keys, grid size and one-of-a-kind cells, come last. The first fault ends
// the parse. The legend lists what a grid may hold; the switch in build_level_scene gives each
// character its meaning, so a character added only here would parse but build nothing.
constexpr const char* kLegend = ".#1234BXCTRPSabc";

// Line and column count from 1, so callers add 1 to a string index. The result looks like
// "forest_01.map:3:11: reason".
std::string where(const std::string& file, int line, int col, const std::string& what) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what;
}

// A string of blanks only comes back empty, which is how the parser recognises blank lines and
// missing values.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole string must be the number: "12x", "+5" and " 5" all fail. The range is tested after
// the conversion, so a number out of range has already been written to `out` when this returns
// false; the caller must then drop the value.
bool parse_int(const std::string& s, int lo, int hi, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// The lines of a map saved by any editor: after an optional UTF-8 byte order
// mark, "\n", "\r\n" and a lone "\r" each end a line.
std::vector<std::string> split_lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Text that ends in a line end adds no empty last line, because the position then equals the
    // size. Empty text gives no lines at all, while a lone "\n" gives one empty line.
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
        // Takes "\r\n" as one line end. In "a\r\nb" the "\r" is at 1, so the position moves to 2
        // and then past the "\n" to 3. Without this step each such pair would add an empty line
        // and the line numbers in messages would be wrong.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    }
    return lines;
}

// Checks against the list of names, not against the map files, so a header may lead to a level
// whose own map fails to load.
bool is_scene_name(const std::string& name) {
    if (name == "menu" || name == "GDPR") return true;
    for (const std::string& level : content::level_scene_names())
        if (name == level) return true;
    return false;
}

// The keys of the menu's level buttons; the only keys a level may open.
bool is_level_key(const std::string& key) {
    return Locations::is_unlock_key(key);
}

// "forest, winter or desert", or the unlock keys' prefixes with `suffix`
// after each ("LEVEL_n, LEVEL_WINTER_n or LEVEL_DESERTS_n").
std::string either_of(bool key_prefixes, const char* suffix = "") {
    std::string out;
    for (int l = 0; l < Locations::count; ++l) {
        const auto& e = Locations::all[static_cast<std::size_t>(l)];
        // With three locations the first gets nothing before it, the second ", " and the third "
        // or ".
        out += l == 0 ? "" : l + 1 == Locations::count ? " or " : ", ";
        out += std::string(key_prefixes ? e.key_prefix : e.name) + suffix;
    }
    return out;
}

}  // namespace

// Relies on Location having the same order as Locations::all. A value outside the table gives the
// first location's name instead of an index out of range.
const char* location_name(Location l) {
    const int i = static_cast<int>(l);
    return Locations::all[static_cast<std::size_t>(i >= 0 && i < Locations::count ? i : 0)].name;
}

// Cells are one unit wide. In a grid 5 wide and 4 high, column 0 lies at x = -2 and column 4 at x
// = 2; row 0 lies at z = 1.5 and row 3 at z = -1.5. Rows count down the text while z falls, hence
// the opposite signs.
glm::vec3 LevelMap::cell_position(int col, int row) const {
    float x = static_cast<float>(col) - (static_cast<float>(width()) - 1.0f) * 0.5f;
    float z = (static_cast<float>(height()) - 1.0f) * 0.5f - static_cast<float>(row);
    return {x, 0.0f, z};
}

std::vector<glm::ivec2> LevelMap::find_all(char c) const {
    std::vector<glm::ivec2> out;
    for (int r = 0; r < height(); ++r)
        for (int col = 0; col < width(); ++col)
            if (at(col, r) == c) out.push_back({col, r});
    return out;
}

int LevelMap::count(char c) const {
    return static_cast<int>(find_all(c).size());
}

// On success `error` is left untouched, so callers must judge by the returned optional and not by
// the string. The map's name is the file name without folder and extension: "levels/forest_01.map"
// gives "forest_01". Callers that keep the map under another name set it afterwards.
std::optional<LevelMap> LevelMap::parse(const std::string& text, const std::string& file,
                                        std::string& error) {
    LevelMap m;
    m.name = std::filesystem::path(file).stem().string();
    const std::vector<std::string> lines = split_lines(text);
    if (lines.empty()) {
        error = where(file, 1, 1, "the map is empty");
        return std::nullopt;
    }
    int n = 0;
    bool in_grid = false;
    int grid_start = 0;
    // Serves twice: to refuse a repeated key, and after the loop to find required keys that never
    // came.
    std::map<std::string, int> seen;  // key -> line
    // The file line of each entry in m.rows. The two vectors must grow together, since skipped
    // blank lines mean a row's line can't be worked out from its index.
    std::vector<int> row_lines;
    for (const std::string& line : lines) {
        ++n;
        // Header and grid need separate branches because '#' starts a comment in the header but is
        // a border cell in the grid.
        if (!in_grid) {
            std::string t = trim(line);
            if (t.empty() || t[0] == '#') continue;  // comments live in the header only
            // Must be tested before the colon search, which would otherwise read this line as an
            // unknown key "grid" with no value.
            if (t == "grid:") {
                in_grid = true;
                grid_start = n;
                continue;
            }
            auto colon = line.find(':');
            if (colon == std::string::npos) {
                error = where(file, n, 1, "expected \"key: value\" or \"grid:\"");
                return std::nullopt;
            }
            std::string key = trim(line.substr(0, colon));
            std::string value = trim(line.substr(colon + 1));
            // The column where the value starts, for messages. In "music: 2" the colon is at index
            // 5 and the value at 7, which gives column 8. When nothing follows the colon the
            // search fails, the sum becomes 0, and the next line falls back to the column right
            // after the colon.
            int vcol = static_cast<int>(line.find_first_not_of(" \t", colon + 1)) + 1;
            if (vcol <= 0) vcol = static_cast<int>(colon) + 2;
            if (seen.count(key)) {
                error = where(file, n, 1,
                              "\"" + key + "\" given twice (first on line " +
                                  std::to_string(seen[key]) + ")");
                return std::nullopt;
            }
            seen[key] = n;
            // Stores the value in the given field or writes the error, so each numeric key needs
            // only its range and an early return.
            auto number = [&](int lo, int hi, int& out) {
                if (parse_int(value, lo, hi, out)) return true;
                error = where(file, n, vcol,
                              key + ": expected a whole number from " + std::to_string(lo) +
                                  " to " + std::to_string(hi) + ", got \"" + value + "\"");
                return false;
            };
            int flag = 0;
            if (key == "location") {
                // The index in Locations::all is cast straight to Location, so the table and the
                // enum must keep the same order.
                if (const int l = Locations::by_name(value); l >= 0)
                    m.location = static_cast<Location>(l);
                else {
                    error =
                        where(file, n, vcol,
                              "location: expected " + either_of(false) + ", got \"" + value + "\"");
                    return std::nullopt;
                }
            } else if (key == "TYPE_TANKS") {
                if (!number(0, 14, m.TYPE_TANKS)) return std::nullopt;
            } else if (key == "ALLLEVEL") {
                // The win comes with the last kill of the quota, so a level
                // that needs none spawns nothing and can never be won.
                if (!number(1, 999, m.ALLLEVEL)) {
                    // Added to the range message that `number` has just written.
                    if (value == "0") error += " (a level that needs no kills can never be won)";
                    return std::nullopt;
                }
            } else if (key == "ENEMY_ALL_TANKS") {
                if (!number(0, 99, m.ENEMY_ALL_TANKS)) return std::nullopt;
            } else if (key == "Cname_next_level") {
                if (!is_scene_name(value)) {
                    error = where(file, n, vcol,
                                  "Cname_next_level: no scene named \"" + value +
                                      "\" (expected a level such as forest_02, or menu)");
                    return std::nullopt;
                }
                m.Cname_next_level = value;
            } else if (key == "name_next_level_save") {
                if (!is_level_key(value)) {
                    error = where(file, n, vcol,
                                  "name_next_level_save: \"" + value + "\" is not a level key (" +
                                      either_of(true, "n") + ", n from 1 to " +
                                      std::to_string(Locations::levels_each) + ")");
                    return std::nullopt;
                }
                m.name_next_level_save = value;
            } else if (key == "Winter_n") {
                if (!number(0, 1, flag)) return std::nullopt;
                m.Winter_n = flag == 1;
            } else if (key == "Desert_n") {
                if (!number(0, 1, flag)) return std::nullopt;
                m.Desert_n = flag == 1;
            } else if (key == "music") {
                if (!number(0, 2, m.music)) return std::nullopt;
            } else if (key == "par") {
                if (!number(1, 3600, m.par)) return std::nullopt;
            } else {
                error = where(file, n, 1, "unknown key \"" + key + "\"");
                return std::nullopt;
            }
            continue;
        }
        // Blank lines between rows are skipped as well, not only those at the end.
        if (trim(line).empty()) continue;  // trailing blank lines
        // The line is checked untrimmed, so a space before or after a row is refused as an unknown
        // character.
        for (std::size_t c = 0; c < line.size(); ++c)
            if (std::string_view(kLegend).find(line[c]) == std::string_view::npos) {
                // Bytes outside printable ASCII are shown as a number. The unsigned cast keeps
                // them positive: the first byte of a UTF-8 "é" reads "byte 195".
                std::string shown =
                    (line[c] >= 32 && line[c] < 127)
                        ? std::string(1, line[c])
                        : "byte " + std::to_string(static_cast<unsigned char>(line[c]));
                if ((line[c] >= '5' && line[c] <= '9') || line[c] == '0')
                    error = where(file, n, static_cast<int>(c) + 1,
                                  "brick hit points must be 1 to 4, got " + shown);
                else
                    error = where(file, n, static_cast<int>(c) + 1,
                                  "unknown map character '" + shown + "'");
                return std::nullopt;
            }
        // The first row sets the width for all others, which LevelMap::at depends on because it
        // checks no bounds. The column is the first cell that is missing or too many: against a
        // first row of 10, a row of 8 reports column 9 and a row of 12 reports column 11.
        if (!m.rows.empty() && line.size() != m.rows[0].size()) {
            error = where(file, n, static_cast<int>(std::min(line.size(), m.rows[0].size())) + 1,
                          "row is " + std::to_string(line.size()) + " cells wide, the first row " +
                              std::to_string(m.rows[0].size()));
            return std::nullopt;
        }
        m.rows.push_back(line);
        row_lines.push_back(n);
    }
    // "par" is left out because it is optional and stays 0 when not given. A missing key has no
    // line of its own, so the message points at "grid:", or at the last line when there is no
    // grid.
    for (const char* key :
         {"location", "TYPE_TANKS", "ALLLEVEL", "ENEMY_ALL_TANKS", "Cname_next_level",
          "name_next_level_save", "Winter_n", "Desert_n", "music"})
        if (!seen.count(key)) {
            error = where(file, in_grid ? grid_start : n, 1,
                          std::string("missing header key \"") + key + "\"");
            return std::nullopt;
        }
    if (!in_grid) {
        error = where(file, n, 1, "missing \"grid:\"");
        return std::nullopt;
    }
    // Also catches a header with no rows after it, where both sizes are 0.
    if (m.height() < 4 || m.height() > 64 || m.width() < 4 || m.width() > 64) {
        error = where(file, grid_start, 1,
                      "grid must be 4 to 64 cells each way, got " + std::to_string(m.width()) +
                          "x" + std::to_string(m.height()));
        return std::nullopt;
    }
    // Since find_all goes row by row, cells[1] is the second one a reader meets in the text, and
    // row_lines turns its row back into a file line.
    auto exactly_one = [&](char c, const char* what) {
        auto cells = m.find_all(c);
        if (cells.size() == 1) return true;
        if (cells.empty()) {
            error = where(file, grid_start, 1, std::string("missing ") + what + " '" + c + "'");
        } else {
            auto second = cells[1];
            error = where(file, row_lines[static_cast<std::size_t>(second.y)], second.x + 1,
                          std::string("second ") + what + " '" + c + "' (only one allowed)");
        }
        return false;
    };
    // The test stops at the first failure, so `error` describes that one. build_level_scene counts
    // on these cells: it passes on the three spawn points without checking them.
    if (!exactly_one('P', "player start") || !exactly_one('S', "spawner") ||
        !exactly_one('a', "spawn point") || !exactly_one('b', "spawn point") ||
        !exactly_one('c', "spawn point"))
        return std::nullopt;
    return m;
}

// The path serves both to find the file and to name it in messages, and it gives the map its name.
std::optional<LevelMap> LevelMap::load(const std::string& path, std::string& error) {
    std::string text;
    if (!read_text(path, text, error)) return std::nullopt;
    return parse(text, path, error);
}

bool LevelMap::read_text(const std::string& path, std::string& text, std::string& error) {
    // The largest grid with a long header is a few kilobytes.
    constexpr std::size_t max_file_size = 1u << 20;
    std::string why;
    // `why` is used only for a refused file; a missing one gets fixed wording.
    switch (engine::RegularFile::read_all(path, max_file_size, text, why)) {
        case engine::RegularFile::Status::missing:
            error = path + ": cannot read the level map: there is no such file";
            return false;
        case engine::RegularFile::Status::refused:
            error = path + ": cannot read the level map: " + why;
            return false;
        case engine::RegularFile::Status::ok:
            break;
    }
    return true;
}

std::string LevelMap::path_for(const std::string& scene_name) {
    return engine::data_path("levels/" + scene_name + ".map");
}

}  // namespace treadfire
