// SPDX-License-Identifier: MIT
#include "editor/LevelEditor.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "level/ScopedSettings.hpp"

namespace treadfire::editor {
namespace {

// Drives a LevelEditor through its edits and compares the resulting map text, cells and problem
// list with expected ones. The tests start from one small arena, built as text from a header and a
// grid and parsed into a MapDocument, which the editor then takes over. Most checks rest on exact
// text: an edit has to be undone to the very bytes it started from. Tables of rows drive the tool,
// problem and odd-map tests, with a fresh editor for each row so that no history carries over.
const char* kHeader =
    "# a small arena\n"
    "location: forest\n"
    "TYPE_TANKS: 0\n"
    "ALLLEVEL: 3\n"
    "ENEMY_ALL_TANKS: 0\n"
    "Cname_next_level: menu\n"
    "name_next_level_save: LEVEL_2\n"
    "Winter_n: 0\n"
    "Desert_n: 0\n"
    "music: 0\n"
    "grid:\n";

// Cells are written {column, row} from the top left, counting from 0: P stands at {5, 8}, S at {5,
// 4}, the bricks at {3, 6} and {4, 6}. The tests hard-code these places, so moving a piece here
// breaks their expected cells.
const std::vector<std::string> kGrid = {
    "############",  //
    "#..........#",  //
    "#.a..b..c..#",  //
    "#..........#",  //
    "#....S.....#",  //
    "#..........#",  //
    "#..11..XX..#",  //
    "#..........#",  //
    "#....P.....#",  //
    "#..........#",  //
    "#..........#",  //
    "############",
};

// Builds the text with "\n" throughout, then swaps each "\n" for the wanted ending, so header and
// grid lines end alike.
std::string map_text(const std::vector<std::string>& grid, const std::string& end = "\n") {
    std::string t = kHeader;
    for (const std::string& r : grid) t += r + "\n";
    if (end != "\n") {
        std::string out;
        for (char c : t) out += c == '\n' ? end : std::string(1, c);
        return out;
    }
    return t;
}

MapDocument doc_of(const std::vector<std::string>& grid) {
    std::string error;
    auto d = MapDocument::from_text(map_text(grid), "fixture", error);
    EXPECT_TRUE(d) << error;
    return *d;
}

// The cells that differ between two grids of one size, as "col,row=char".
std::vector<std::string> changes(const MapDocument& from, const MapDocument& to) {
    // Cells are gathered row by row, left to right, and callers compare the whole list, so
    // expected cells must be listed in that order.
    std::vector<std::string> out;
    for (int r = 0; r < to.height(); ++r)
        for (int c = 0; c < to.width(); ++c)
            if (from.at({c, r}) != to.at({c, r}))
                out.push_back(std::to_string(c) + "," + std::to_string(r) + "=" +
                              std::string(1, to.at({c, r})));
    return out;
}

TEST(LevelEditorTest, EachToolChangesTheCellsItCovers) {
    struct Row {
        const char* what;
        std::function<bool(LevelEditor&)> edit;
        // Empty means the edit must report false and leave no undo step.
        std::vector<std::string> changed;
    };
    const std::vector<Row> rows = {
        {"paint a brick",
         [](LevelEditor& e) {
             return e.paint({3, 3}, '2');
         },
         {"3,3=2"}},
        {"erase a barrel",
         [](LevelEditor& e) {
             return e.erase({7, 6});
         },
         {"7,6=."}},
        {"paint over the same piece",
         [](LevelEditor& e) {
             // {3, 6} already holds '1', so nothing changes and no step may be recorded.
             return e.paint({3, 6}, '1');
         },
         {}},
        {"the start moves, never doubles",
         [](LevelEditor& e) {
             // The map keeps one P: placing it at {9, 9} turns its old cell {5, 8} back to ground
             // within the same undo step.
             return e.paint({9, 9}, 'P');
         },
         {"5,8=.", "9,9=P"}},
        {"a spawn point moves too",
         [](LevelEditor& e) {
             return e.paint({2, 4}, 'a');
         },
         {"2,2=.", "2,4=a"}},
        {"rectangle, corners either way round",
         [](LevelEditor& e) {
             // The corners come as bottom right, then top left; columns 2 to 4 and rows 9 to 10
             // are filled all the same.
             return e.fill_rect({4, 10}, {2, 9}, 'R');
         },
         {"2,9=R", "3,9=R", "4,9=R", "2,10=R", "3,10=R", "4,10=R"}},
        {"rectangle clipped to the grid",
         [](LevelEditor& e) {
             // Only columns and rows 10 and 11 exist within the rectangle, and the border cells
             // among them are overwritten too.
             return e.fill_rect({10, 10}, {30, 30}, 'T');
         },
         {"10,10=T", "11,10=T", "10,11=T", "11,11=T"}},
        {"line",
         [](LevelEditor& e) {
             // Three columns across and two rows down give one cell per column: row 5, then 6
             // twice, then 7.
             return e.line({1, 5}, {4, 7}, 'X');
         },
         {"1,5=X", "2,6=X", "3,6=X", "4,7=X"}},
        {"copy and paste a region",
         [](LevelEditor& e) {
             e.copy({3, 6}, {4, 7});
             // The copied block is "11" above "..", and its lower row lands on ground at row 10,
             // so only two cells differ.
             return e.paste({8, 9});
         },
         {"8,9=1", "9,9=1"}},
        {"paste past the edge keeps what fits",
         [](LevelEditor& e) {
             e.copy({7, 6}, {9, 6});
             // The copied cells are "XX."; they land on columns 10, 11 and 12, and the last is off
             // the 12-wide grid.
             return e.paste({10, 3});
         },
         {"10,3=X", "11,3=X"}},
        {"a stroke paints each cell it passes",
         [](LevelEditor& e) {
             e.begin_stroke();
             e.stroke({1, 1}, 'C');
             e.stroke({2, 1}, 'C');
             e.stroke({2, 1}, 'C');
             e.end_stroke();
             // Three stroke calls, one of them a repeat, must fold into a single undo step once
             // the stroke ends.
             return e.undo_steps() == 1;
         },
         {"1,1=C", "2,1=C"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LevelEditor e(doc_of(kGrid));
        const MapDocument before = e.document();
        const bool changed = row.edit(e);
        EXPECT_EQ(changed, !row.changed.empty());
        EXPECT_EQ(changes(before, e.document()), row.changed);
        EXPECT_EQ(e.undo_steps(), row.changed.empty() ? 0u : 1u);
        // A row that changes nothing has no step to undo or redo.
        if (e.undo_steps() == 0) continue;
        EXPECT_TRUE(e.undo());
        EXPECT_EQ(e.document().text(), before.text());
        EXPECT_TRUE(e.redo());
        EXPECT_EQ(changes(before, e.document()), row.changed);
    }
}

TEST(LevelEditorTest, UndoGoesBackOverAtLeastTwoHundredStepsAndANewEditDropsRedo) {
    LevelEditor e(doc_of(kGrid));
    std::vector<std::string> texts = {e.document().text()};
    // Steps that each change something: a brick's hit points going round.
    for (int i = 0; i < 300; ++i) {
        // The edits cycle through ten cells of row 9 and four characters. A cell comes round again
        // after ten steps, when i % 4 has shifted by 2, so its character always differs and each
        // paint is a real change.
        ASSERT_TRUE(e.paint({1 + i % 10, 9}, static_cast<char>('1' + i % 4)));
        texts.push_back(e.document().text());
    }
    ASSERT_GE(e.undo_steps(), 200u);
    // The history may hold fewer than the 300 edits, so the checks below count from what was kept
    // rather than from the first text.
    const std::size_t kept = e.undo_steps();
    for (std::size_t i = 1; i <= kept; ++i) {
        ASSERT_TRUE(e.undo());
        // texts ends with the current state, so one undo must give the entry before it; with all
        // 300 steps kept, the last undo reaches texts[0].
        ASSERT_EQ(e.document().text(), texts[texts.size() - 1 - i]) << "step " << i;
    }
    EXPECT_FALSE(e.undo());
    for (std::size_t i = 0; i < 5; ++i) ASSERT_TRUE(e.redo());
    // The undos stopped at index size - 1 - kept, and five redos move five entries on: with 200
    // kept, from texts[100] to texts[105].
    EXPECT_EQ(e.document().text(), texts[texts.size() - 1 - kept + 5]);
    // Redo steps still remain here, so the refusal that follows comes from this edit and not from
    // an exhausted list.
    e.paint({5, 5}, 'R');
    EXPECT_FALSE(e.redo());
}

TEST(LevelEditorTest, ResizeGrowsAndShrinksAboutTheCentreWithTheBorderAtTheEdge) {
    LevelEditor e(doc_of(kGrid));
    const std::string original = e.document().text();
    ASSERT_TRUE(e.resize(14, 16));
    const MapDocument& grown = e.document();
    EXPECT_EQ(grown.width(), 14);
    EXPECT_EQ(grown.height(), 16);
    // Two more columns put one on the left and four more rows put two on top, so the start moves
    // from {5, 8} to {6, 10}.
    EXPECT_EQ(grown.find_all('P'), std::vector<glm::ivec2>{glm::ivec2(5 + 1, 8 + 2)});
    for (int c = 0; c < 14; ++c) EXPECT_EQ(grown.at({c, 15}), '#');
    EXPECT_EQ(grown.at({1, 1}), '.');  // where the old border's corner was
    EXPECT_TRUE(e.playable());
    ASSERT_TRUE(e.resize(12, 12));
    // Shrinking takes off the same rows and columns that growing added, so the text returns
    // exactly.
    EXPECT_EQ(e.document().text(), original);
    // The sizes the game plays: no smaller, no larger.
    e.resize(4, 99);
    // Each side is limited on its own: 4 is raised to the minimum while 99 is cut to the maximum.
    EXPECT_EQ(e.document().width(), MapDocument::min_side);
    EXPECT_EQ(e.document().height(), MapDocument::max_side);
}

TEST(LevelEditorTest, HeaderEditsRewriteOnlyTheirLine) {
    LevelEditor e(doc_of(kGrid));
    ASSERT_TRUE(e.set_header("ALLLEVEL", "12"));
    ASSERT_TRUE(e.set_header("par", "45"));  // not in the file yet
    ASSERT_TRUE(e.set_location(Location::Desert));
    std::string want = map_text(kGrid);
    // The 11 is the length of "ALLLEVEL: 3"; the new value is longer, and the rest of the text
    // must shift untouched.
    want.replace(want.find("ALLLEVEL: 3"), 11, "ALLLEVEL: 12");
    want.replace(want.find("forest"), 6, "desert");
    // A key the header lacks is added as the last line before "grid:".
    want.insert(want.find("grid:"), "par: 45\n");
    EXPECT_EQ(e.document().text(), want);
    EXPECT_EQ(e.document().header("par"), "45");
    EXPECT_EQ(e.document().location(), Location::Desert);
}

TEST(LevelEditorTest, ChecksMarkEachProblemOnItsCellWithItsReason) {
    // The reasons are worded in the player's language: English here, whatever
    // the test before chose.
    treadfire::testing::ScopedSettings settings;
    settings->PEREVOD = 0;
    struct Row {
        const char* what;
        std::function<void(LevelEditor&)> edit;
        // {-1, -1} stands for a problem of the whole map, with no cell to mark.
        glm::ivec2 cell;
        const char* reason;  // part of it
    };
    const std::vector<Row> rows = {
        {"spawn point by the border",
         [](LevelEditor& e) {
             e.paint({10, 2}, 'c');
         },
         {10, 2},
         "next to the border"},
        {"spawn point shut in by rocks",
         [](LevelEditor& e) {
             e.fill_rect({4, 1}, {6, 3}, 'R');
             // The rectangle has buried the old 'b', so it is put back in the middle, with rocks
             // on all eight sides.
             e.paint({5, 2}, 'b');
         },
         {5, 2},
         "cannot reach the player start"},
        {"no start",
         [](LevelEditor& e) {
             e.erase({5, 8});
         },
         {-1, -1},
         "no player start"},
        {"spawn points overlap",
         [](LevelEditor& e) {
             e.paint({3, 3}, 'b');
         },
         {3, 3},
         "'a' and 'b' overlap"},
        {"the start on a spawn point's edge",
         [](LevelEditor& e) {
             // 'b' is at {5, 2}, so the two touch only diagonally, and that already counts as an
             // overlap.
             e.paint({6, 3}, 'P');
         },
         {6, 3},
         "player start overlaps spawn point 'b'"},
        {"the reader's own rule: a quota of none",
         [](LevelEditor& e) { e.set_header("ALLLEVEL", "0"); },
         {-1, -1},
         "can never be won"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LevelEditor e(doc_of(kGrid));
        ASSERT_TRUE(e.playable());
        row.edit(e);
        ASSERT_FALSE(e.playable());
        bool found = false;
        // One edit may raise several problems, so the expected one may stand anywhere in the list.
        for (const Problem& p : e.problems())
            if (p.cell == row.cell && p.reason.find(row.reason) != std::string::npos) found = true;
        EXPECT_TRUE(found) << (e.problems().empty() ? "" : e.problems()[0].reason);
        // Undoes every step, as a row may make two edits; the problem list must then clear along
        // with the map.
        while (e.undo()) {
        }
        EXPECT_TRUE(e.playable());
    }
}

TEST(LevelEditorTest, ALoadedSecondSpawnerIsMarkedWhereItStands) {
    // The reasons are worded in the player's language: English here, whatever
    // the test before chose.
    treadfire::testing::ScopedSettings settings;
    settings->PEREVOD = 0;
    std::vector<std::string> grid = kGrid;
    // The vector is indexed row first, so this is cell {8, 9}. The spawner at {5, 4} comes earlier
    // in the map, and the mark belongs on this later one.
    grid[9][8] = 'S';
    LevelEditor e(doc_of(grid));
    ASSERT_EQ(e.problems().size(), 1u);
    EXPECT_EQ(e.problems()[0].cell, glm::ivec2(8, 9));
    EXPECT_NE(e.problems()[0].reason.find("second spawner"), std::string::npos);
}

TEST(LevelEditorTest, EveryLineEndingSurvivesAnEdit) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string error;
        const std::string text = map_text(kGrid, end);
        // The three bytes in front are the UTF-8 byte order mark, which must also come through
        // unchanged.
        auto d = MapDocument::from_text("\xEF\xBB\xBF" + text, "fixture", error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->text(), "\xEF\xBB\xBF" + text);
        LevelEditor e(*d);
        e.resize(13, 12);
        // The new rows end as the file's lines do.
        std::string others = e.document().text();
        // Removes every ending of the file's own kind; any "\r" or "\n" left over would show that
        // the resize had mixed endings.
        for (auto at = others.find(end); at != std::string::npos; at = others.find(end, at))
            others.erase(at, std::string(end).size());
        EXPECT_EQ(others.find_first_of("\r\n"), std::string::npos);
        EXPECT_TRUE(e.playable()) << e.problems()[0].reason;
    }
}

TEST(LevelEditorTest, OddMapsOpenWithTheirProblemsOrAreRefusedWithTheirLine) {
    // The reasons are worded in the player's language: English here, whatever
    // the test before chose.
    treadfire::testing::ScopedSettings settings;
    settings->PEREVOD = 0;
    struct Row {
        const char* what;
        std::string text;
        const char* refused;  // part of the error; null when the map opens
        const char* problem;  // part of the first problem when it opens
    };
    const std::string wide(30, '.');
    std::string big = kHeader;
    for (int r = 0; r < 30; ++r) big += wide + "\n";
    const std::vector<Row> rows = {
        {"empty", "", "fixture:1:1: missing \"grid:\"", nullptr},
        {"no rows", std::string(kHeader), "fixture:11:1: the grid has no rows", nullptr},
        {"ragged rows", std::string(kHeader) + "####\n###\n", "fixture:13:4: row is 3", nullptr},
        {"only ground", std::string(kHeader) + "............\n............\n", nullptr,
         "the arena is 12x2"},
        {"larger than the game plays", big, nullptr, "the arena is 30x30"},
        {"a byte no map holds", map_text(kGrid).replace(map_text(kGrid).find("#..11"), 1, "\x01"),
         nullptr, "unknown map character 'byte 1'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string error;
        auto doc = MapDocument::from_text(row.text, "fixture", error);
        if (row.refused) {
            EXPECT_FALSE(doc);
            EXPECT_NE(error.find(row.refused), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(doc) << error;
        LevelEditor e(*doc, "fixture");
        ASSERT_FALSE(e.problems().empty());
        // Only the first problem is looked at, so a wrong size must be reported ahead of anything
        // else amiss, such as the missing start in these bare grids.
        EXPECT_NE(e.problems()[0].reason.find(row.problem), std::string::npos)
            << e.problems()[0].reason;
        // It can still be edited into a size the game plays, and saved as it is.
        e.resize(14, 14);
        EXPECT_EQ(e.document().width(), 14);
        EXPECT_TRUE(e.undo());
        // Undoing the resize must bring back even an unplayable map byte for byte, unknown
        // character included.
        EXPECT_EQ(e.document().text(), row.text);
    }
}

}  // namespace
}  // namespace treadfire::editor
