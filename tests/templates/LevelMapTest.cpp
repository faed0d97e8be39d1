// SPDX-License-Identifier: MIT
// Level maps: every shipped map loads and chains into the progression, and
// malformed maps are refused with their position.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "level/Locations.hpp"
#include "templates/LevelMap.hpp"

using treadfire::LevelMap;
using treadfire::Locations;

namespace {

const char* kHeader =
    "location: forest\nTYPE_TANKS: 3\nALLLEVEL: 5\nENEMY_ALL_TANKS: 2\nCname_next_level: "
    "forest_02\n"
    "name_next_level_save: LEVEL_2\nWinter_n: 0\nDesert_n: 0\nmusic: 1\n";

// The four inner rows all differ, so a test can pick one by its whole text and `replace` changes
// that row alone.
const char* kGrid =
    "grid:\n"
    "########\n"
    "#a.bS.c#\n"
    "#.14..X#\n"
    "#.TR.CB#\n"
    "#...P..#\n"
    "########\n";

// Changes the first match only. Without a match the text comes back unchanged, so a malformed case
// whose pattern no longer fits shows up as a map that parses when it should not.
std::string replace(std::string s, const std::string& from, const std::string& to) {
    auto p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

}  // namespace

TEST(LevelMapTest, ParsesHeaderAndPlacesCellsAroundTheOrigin) {
    std::string err;
    auto m = LevelMap::parse(std::string(kHeader) + kGrid, "small.map", err);
    ASSERT_TRUE(m) << err;
    EXPECT_EQ(m->TYPE_TANKS, 3);
    EXPECT_EQ(m->ALLLEVEL, 5);
    EXPECT_EQ(m->ENEMY_ALL_TANKS, 2);
    EXPECT_EQ(m->Cname_next_level, "forest_02");
    EXPECT_EQ(m->music, 1);
    EXPECT_EQ(m->par, 0);  // optional: no par unless the header gives one
    EXPECT_EQ(m->width(), 8);
    EXPECT_EQ(m->height(), 6);
    // The border of an 8 by 6 grid: two rows of 8 and two more cells in each of the 4 rows
    // between.
    EXPECT_EQ(m->count('#'), 24);
    EXPECT_EQ(m->count('1') + m->count('4'), 2);
    // Centred: the corners sit symmetrically; the top row is +Z.
    EXPECT_EQ(m->cell_position(0, 0), glm::vec3(-3.5f, 0, 2.5f));
    // Cells are one unit wide and centred on the origin: column 7 of 8 gives x = 7 - 3.5 = 3.5,
    // and row 5 of 6 gives z = 2.5 - 5 = -2.5.
    EXPECT_EQ(m->cell_position(7, 5), glm::vec3(3.5f, 0, -2.5f));
}

TEST(LevelMapTest, ReadsAParTime) {
    std::string err;
    // The new key goes in behind "music", the last header line, so it still stands before "grid:".
    auto m = LevelMap::parse(
        replace(std::string(kHeader) + kGrid, "music: 1\n", "music: 1\npar: 95\n"), "par.map", err);
    ASSERT_TRUE(m) << err;
    EXPECT_EQ(m->par, 95);
}

// Each case breaks the valid map in one place and names the part of the message that must appear.
TEST(LevelMapTest, MalformedMapsNameFileLineAndColumn) {
    std::string good = std::string(kHeader) + kGrid;
    struct Case {
        std::string text;
        std::string expected;
    };
    // For a header value the column is where the value begins: "TYPE_TANKS: " has 12 characters,
    // so 15 stands at column 13. With the value and its blank removed, "Cname_next_level:" gives
    // column 18, just past the colon. A missing player start has no place of its own and is
    // reported at the "grid:" line.
    const Case cases[] = {
        {replace(good, "#.TR.CB#", "#.TRQCB#"), "bad.map:14:5: unknown map character 'Q'"},
        {replace(good, "#.14..X#", "#.17..X#"), "bad.map:13:4: brick hit points must be 1 to 4"},
        {replace(good, "#...P..#", "#......#"), "bad.map:10:1: missing player start 'P'"},
        {replace(good, "#.TR.CB#", "#.TR.CBP#"), "bad.map:14:"},
        {replace(good, "music: 1\n", ""), "missing header key \"music\""},
        {replace(good, "TYPE_TANKS: 3", "TYPE_TANKS: 15"),
         "bad.map:2:13: TYPE_TANKS: expected a whole number from 0 to 14"},
        {replace(good, "ALLLEVEL: 5", "ALLLEVEL: five"), "bad.map:3:11: ALLLEVEL"},
        {replace(good, "ALLLEVEL: 5", "ALLLEVEL: 0"),
         "bad.map:3:11: ALLLEVEL: expected a whole number from 1 to 999, got \"0\" (a level "
         "that needs no kills can never be won)"},
        {replace(good, "music: 1\n", "music: 1\npar: 0\n"),
         "par: expected a whole number from 1 to 3600"},
        {replace(good, "location: forest", "location: moon"), "bad.map:1:11: location"},
        {replace(good, "#...P..#", "#...P.P#"), "bad.map:15:7: second player start"},
        {std::string(kHeader) + "grid:\n", "grid must be 4 to 64"},
        {"just some words\n", "bad.map:1:1: expected \"key: value\""},
        {"", "bad.map:1:1: the map is empty"},
        // The next level must be a scene, and what it opens a level button's key.
        {replace(good, "forest_02", "forest_99"),
         "bad.map:5:19: Cname_next_level: no scene named \"forest_99\""},
        {replace(good, "Cname_next_level: forest_02", "Cname_next_level:"),
         "bad.map:5:18: Cname_next_level: no scene named \"\""},
        {replace(good, "LEVEL_2\n", "LEVEL_22\n"),
         "bad.map:6:23: name_next_level_save: \"LEVEL_22\" is not a level key"},
        {replace(good, "LEVEL_2\n", "sound_enabled\n"), "bad.map:6:23: name_next_level_save"},
        {replace(good, "LEVEL_2\n", "LEVEL_WINTER_0\n"), "bad.map:6:23: name_next_level_save"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(LevelMap::parse(c.text, "bad.map", err)) << c.expected;
        // A search and not a comparison, because several cases give just the start or the middle
        // of the message.
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
    }
}

// Converts a good and a bad map to each form. The good one must give the same rows, the bad one
// the same error position.
TEST(LevelMapTest, AnyLineEndAndAByteOrderMarkReadTheSame) {
    const std::string good = std::string(kHeader) + kGrid;
    const std::string bad = replace(good, "#.TR.CB#", "#.TRQCB#");
    auto with_ends = [](std::string s, const std::string& end) {
        std::string out;
        for (char c : s) out += c == '\n' ? end : std::string(1, c);
        return out;
    };
    std::string err;
    auto want = LevelMap::parse(good, "m.map", err);
    ASSERT_TRUE(want) << err;
    // The range loop keeps this temporary map alive until it ends, so the names and converters
    // bound by reference stay valid.
    for (const auto& [name, convert] :
         std::map<std::string, std::function<std::string(const std::string&)>>{
             {"crlf", [&](const std::string& s) { return with_ends(s, "\r\n"); }},
             {"cr", [&](const std::string& s) { return with_ends(s, "\r"); }},
             {"bom", [](const std::string& s) { return "\xEF\xBB\xBF" + s; }},
             {"bom crlf",
              [&](const std::string& s) { return "\xEF\xBB\xBF" + with_ends(s, "\r\n"); }},
         }) {
        SCOPED_TRACE(name);
        auto m = LevelMap::parse(convert(good), "m.map", err);
        ASSERT_TRUE(m) << err;
        EXPECT_EQ(m->rows, want->rows);
        // This value ends its line, so a carriage return left over from the line end would show up
        // here.
        EXPECT_EQ(m->name_next_level_save, "LEVEL_2");
        EXPECT_FALSE(LevelMap::parse(convert(bad), "m.map", err));
        EXPECT_NE(err.find("m.map:14:5: unknown map character 'Q'"), std::string::npos) << err;
    }
}

// Goes through the shipped maps by location and number, checks each one's links, size and spawn
// points, and gathers the grids to compare them at the end.
TEST(LevelMapTest, EveryShippedMapLoadsAndTheLevelsChain) {
    std::set<std::vector<std::string>> layouts;
    for (int li = 0; li < Locations::count; ++li)
        for (int n = 1; n <= Locations::levels_each; ++n) {
            const std::string name = Locations::scene(li, n);
            std::string err;
            auto m = LevelMap::load(LevelMap::path_for(name), err);
            ASSERT_TRUE(m) << err;
            EXPECT_EQ(treadfire::location_name(m->location), Locations::name(li));
            // A set drops equal grids, so its size falls short of the number of levels as soon as
            // two maps share a layout.
            layouts.insert(m->rows);
            EXPECT_GT(m->par, 0) << name;
            // Progression: the next level of the location, then the next location.
            if (n < Locations::levels_each) {
                EXPECT_EQ(m->Cname_next_level, Locations::scene(li, n + 1));
                EXPECT_EQ(m->name_next_level_save, Locations::unlock_key(li, n + 1));
                // Within a location neither flag may be set; the last levels are left out here,
                // since they lead on to another location.
                EXPECT_FALSE(m->Winter_n || m->Desert_n) << name;
            }
            EXPECT_GE(std::min(m->width(), m->height()), 12) << name;
            EXPECT_LE(std::max(m->width(), m->height()), 20) << name;
            // Spawn points stand clear of the border and of each other, so a
            // tank that appears there is never pushed over the border or onto
            // another one.
            std::vector<glm::ivec2> points;
            // at(0) throws when a map lacks one of the three markers, which ends the test instead
            // of reading past an empty list.
            for (char c : {'a', 'b', 'c'}) points.push_back(m->find_all(c).at(0));
            for (std::size_t i = 0; i < points.size(); ++i) {
                const glm::ivec2 p = points[i];
                // Leaves at least one cell between a spawn point and the border: in a map 12 wide
                // the border columns are 0 and 11, and x may run from 2 to 9.
                EXPECT_TRUE(p.x >= 2 && p.y >= 2 && p.x <= m->width() - 3 && p.y <= m->height() - 3)
                    << name << ": spawn point " << char('a' + i) << " next to the border";
                for (std::size_t k = i + 1; k < points.size(); ++k) {
                    const glm::ivec2 d = glm::abs(p - points[k]);
                    // The larger of the two distances counts, so diagonal neighbours are refused:
                    // (2,2) and (3,3) are 1 apart, while (2,2) and (4,2) are 2 apart and pass.
                    EXPECT_GE(std::max(d.x, d.y), 2)
                        << name << ": spawn points " << char('a' + i) << char('a' + k);
                }
            }
        }
    EXPECT_EQ(layouts.size(),
              static_cast<std::size_t>(Locations::level_count));  // every map has its own layout
    // The loop above checks the links inside each location. These two maps are the crossings,
    // where the next scene is the first level of another location and that location's flag is set.
    std::string err;
    auto f21 = LevelMap::load(LevelMap::path_for("forest_21"), err);
    auto w21 = LevelMap::load(LevelMap::path_for("winter_21"), err);
    ASSERT_TRUE(f21 && w21);
    EXPECT_TRUE(f21->Winter_n);
    EXPECT_EQ(f21->Cname_next_level, "winter_01");
    EXPECT_TRUE(w21->Desert_n);
    EXPECT_EQ(w21->Cname_next_level, "desert_01");
}
