// SPDX-License-Identifier: MIT
// The shipped levels stay data: the editor opens each one and, untouched,
// saves exactly its bytes; one edit rewrites only the line it touched.
#include <gtest/gtest.h>

#include "editor/LevelEditor.hpp"
#include "engine/os/RegularFile.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::editor {
namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        out.back() += c;
        if (c == '\n') out.emplace_back();
    }
    return out;
}

// The lines of `b` that differ from those of `a` (same count).
std::vector<std::string> changed_lines(const std::string& a, const std::string& b) {
    const auto la = split(a), lb = split(b);
    EXPECT_EQ(la.size(), lb.size());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i]) out.push_back(lb[i]);
    return out;
}

TEST(ShippedMapsRoundTripTest, EveryMapSavesItsOwnBytesAndAnEditOnlyItsLine) {
    const auto names = content::level_scene_names();
    ASSERT_EQ(names.size(), 63u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string text, why, error;
        ASSERT_EQ(engine::RegularFile::read_all(LevelMap::path_for(name), 1 << 20, text, why),
                  engine::RegularFile::Status::ok)
            << why;
        auto doc = MapDocument::from_text(text, name, error);
        ASSERT_TRUE(doc) << error;
        LevelEditor e(*doc, name);
        EXPECT_EQ(e.document().text(), text);
        // The game plays every one, so the editor finds nothing wrong.
        EXPECT_TRUE(e.problems().empty()) << e.problems()[0].reason;

        // A cell in the middle row, then the par time.
        const glm::ivec2 cell{1, e.document().height() / 2};
        const char was = e.document().at(cell);
        ASSERT_TRUE(e.paint(cell, was == 'R' ? 'T' : 'R'));
        std::string row = split(text)[static_cast<std::size_t>(e.document().row_line(cell.y))];
        row[1] = e.document().at(cell);
        EXPECT_EQ(changed_lines(text, e.document().text()), std::vector<std::string>{row});
        ASSERT_TRUE(e.undo());
        ASSERT_TRUE(e.set_header("par", "999"));
        const auto par = changed_lines(text, e.document().text());
        ASSERT_EQ(par.size(), 1u);
        EXPECT_EQ(par[0], "par: 999\n");
        ASSERT_TRUE(e.undo());
        EXPECT_EQ(e.document().text(), text);
    }
}

}  // namespace
}  // namespace treadfire::editor
