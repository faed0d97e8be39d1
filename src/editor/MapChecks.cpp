// SPDX-License-Identifier: MIT
#include "editor/MapChecks.hpp"

#include <algorithm>
#include <charconv>
#include <deque>
#include <initializer_list>

#include "engine/lang/Languages.hpp"
#include "templates/LevelMap.hpp"

namespace treadfire::editor {

namespace {

// Collects the faults of a level in one list: its size, the count of each single piece, the map
// reader's complaint, spawn points too close to something, and spawn points cut off from the
// start. Each check appends and lets the next one run, so one fault does not hide those after it.
// The wording goes through say(), and a final sort puts faults of the whole level ahead of those
// on cells.
constexpr char kSpawnPoints[] = {'a', 'b', 'c'};

struct Unique {
    char c;
    const char* what;  // its words' key
};
constexpr Unique kUnique[] = {{'P', "editor.check_start"},
                              {'S', "editor.check_spawner"},
                              {'a', "editor.check_spawn"},
                              {'b', "editor.check_spawn"},
                              {'c', "editor.check_spawn"}};

// A sentence in the player's language with each "{}" filled in turn.
std::string say(int language, const char* key, std::initializer_list<std::string> parts) {
    const char* t = engine::languages().text(key, language);
    // A key without a text is shown as itself, so the problem still appears in the list.
    std::string s = t ? t : key;
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const auto at = s.find("{}", from);
        if (at == std::string::npos) break;
        s.replace(at, 2, part);
        // The search goes on behind the inserted part, so a "{}" inside a part is not filled by
        // the next one.
        from = at + part.size();
    }
    return s;
}

// Diagonal neighbours count too: (3,3) and (4,4) are near, (3,3) and (5,3) are not.
bool near(glm::ivec2 a, glm::ivec2 b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) <= 1;
}

// "file:12:5: reason" into its line, column and reason; false for another shape.
bool split_message(const std::string& m, const std::string& file, int& line, int& col,
                   std::string& reason) {
    // The file name is matched as a whole prefix, so colons inside a path cannot be taken for the
    // one before the line number.
    if (!m.starts_with(file + ":")) return false;
    const char* p = m.data() + file.size() + 1;
    const char* end = m.data() + m.size();
    auto r1 = std::from_chars(p, end, line);
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != ':') return false;
    auto r2 = std::from_chars(r1.ptr + 1, end, col);
    // Two characters, the colon and the space, must follow the column, since the reason is taken
    // from behind them.
    if (r2.ec != std::errc() || end - r2.ptr < 2) return false;
    reason = std::string(r2.ptr + 2, end);
    return true;
}

// The reader's one message as a problem on its cell or its header key.
Problem reader_problem(const MapDocument& doc, const std::string& file, const std::string& m) {
    Problem p;
    int line = 0, col = 0;
    if (!split_message(m, file, line, col, p.reason)) {
        // A message of another shape is kept whole, and the problem then belongs to the level and
        // not to a cell.
        p.reason = m;
        return p;
    }
    // Message lines and columns count from 1, rows and cells from 0. The clamp keeps a column past
    // the end on the grid: column 17 of a 16 wide row marks cell 15.
    for (int r = 0; r < doc.height(); ++r)
        if (doc.row_line(r) + 1 == line) p.cell = {std::clamp(col - 1, 0, doc.width() - 1), r};
    if (p.cell.y < 0 && line <= doc.grid_line()) {
        const auto colon = p.reason.find(':');
        // The words before the first colon are a key only when no space comes earlier: "par: too
        // low" gives "par", "bad value: x" gives none.
        if (colon != std::string::npos && p.reason.find(' ') > colon)
            p.key = p.reason.substr(0, colon);
    }
    return p;
}

}  // namespace

std::vector<Problem> MapChecks::run(const MapDocument& doc, const std::string& file, int l) {
    std::vector<Problem> out;
    auto piece = [l](const char* what, char c) {
        return say(l, what, {}) + " '" + std::string(1, c) + "'";
    };
    const int w = doc.width(), h = doc.height();
    if (w < MapDocument::min_side || h < MapDocument::min_side || w > MapDocument::max_side ||
        h > MapDocument::max_side)
        out.push_back(
            {{-1, -1},
             "",
             say(l, "editor.check_size",
                 {std::to_string(w), std::to_string(h), std::to_string(MapDocument::min_side),
                  std::to_string(MapDocument::max_side)})});

    // The pieces there must be exactly one of, each extra one on its cell.
    bool pieces_ok = true;
    for (const Unique& u : kUnique) {
        const auto cells = doc.find_all(u.c);
        if (cells.empty()) {
            pieces_ok = false;
            out.push_back(
                {{-1, -1}, "", say(l, "editor.check_missing", {say(l, u.what, {}), {u.c}})});
        }
        // find_all goes row by row, so the topmost, leftmost piece counts as the right one and the
        // later ones are reported.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            pieces_ok = false;
            out.push_back(
                {cells[i], "", say(l, "editor.check_second", {say(l, u.what, {}), {u.c}})});
        }
    }

    std::string error;
    if (!LevelMap::parse(doc.text(), file, error)) {
        // Its message on the pieces is already there, with every cell.
        Problem p = reader_problem(doc, file, error);
        const bool about_pieces = p.reason.starts_with("missing player start") ||
                                  p.reason.starts_with("missing spawn") ||
                                  p.reason.starts_with("second ");
        // A message about pieces is dropped only if the count above found a fault itself;
        // otherwise it stays, or a level the reader refuses would pass as playable.
        if (!about_pieces || pieces_ok) out.push_back(p);
    }

    const std::vector<glm::ivec2> starts = doc.find_all('P');
    for (char s : kSpawnPoints)
        for (glm::ivec2 cell : doc.find_all(s)) {
            const std::string name = piece("editor.check_spawn", s);
            bool by_border = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const glm::ivec2 n = cell + glm::ivec2(dx, dy);
                    // at() has no range check, so inside() must come first. The cell itself and
                    // its eight neighbours are looked at.
                    if (doc.inside(n) && doc.at(n) == '#') by_border = true;
                }
            // The outermost cells count as border even where no '#' stands there.
            if (by_border || cell.x == 0 || cell.y == 0 || cell.x == w - 1 || cell.y == h - 1)
                out.push_back({cell, "", say(l, "editor.check_border", {name})});
            // Taking only later letters visits each pair once: a with b, a with c, b with c. The
            // problem goes on the later letter's cell.
            for (char o : kSpawnPoints)
                if (o > s)
                    for (glm::ivec2 other : doc.find_all(o))
                        if (near(cell, other))
                            out.push_back({other, "", say(l, "editor.check_overlap", {{s}, {o}})});
            for (glm::ivec2 start : starts)
                if (near(cell, start))
                    out.push_back({start, "", say(l, "editor.check_start_overlap", {name})});
        }

    // Enemies drive from their spawn points to the player; the border,
    // rocks and trees stop them for good.
    if (starts.size() == 1) {
        // Flood fill from the start. It needs a single start; with none or several, the count
        // above has already reported the fault.
        std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
        std::deque<glm::ivec2> queue{starts[0]};
        seen[static_cast<std::size_t>(starts[0].y * w + starts[0].x)] = 1;
        while (!queue.empty()) {
            const glm::ivec2 c = queue.front();
            queue.pop_front();
            // Only the four straight steps are taken, so a gap between two rocks that touch at
            // their corners is not a way through.
            for (glm::ivec2 d :
                 {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const glm::ivec2 n = c + d;
                if (!doc.inside(n) || solid(doc.at(n))) continue;
                char& s = seen[static_cast<std::size_t>(n.y * w + n.x)];
                if (s) continue;
                // Marked when queued, not when taken out, so no cell enters the queue twice.
                s = 1;
                queue.push_back(n);
            }
        }
        for (char s : kSpawnPoints)
            for (glm::ivec2 cell : doc.find_all(s))
                if (!seen[static_cast<std::size_t>(cell.y * w + cell.x)])
                    out.push_back(
                        {cell, "",
                         say(l, "editor.check_shut_in", {piece("editor.check_spawn", s)})});
    }

    // Cell (5,2) sorts as 2005, before (0,3) as 3000, and a problem without a cell as -1, ahead of
    // both. The sort is stable, so problems on one cell stay in the order of the checks.
    std::stable_sort(out.begin(), out.end(), [](const Problem& a, const Problem& b) {
        const int ka = a.cell.y < 0 ? -1 : a.cell.y * 1000 + a.cell.x;
        const int kb = b.cell.y < 0 ? -1 : b.cell.y * 1000 + b.cell.x;
        return ka < kb;
    });
    return out;
}

}  // namespace treadfire::editor
