// SPDX-License-Identifier: MIT
#include "editor/CustomLevels.hpp"

#include <gtest/gtest.h>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/LevelRecord.hpp"

namespace treadfire::editor {
namespace {

namespace fs = std::filesystem;
using treadfire::testing::read_file;
using treadfire::testing::TestDir;
using treadfire::testing::write_file;

// Saves out of alphabetical order and saves one name twice, so the list has to come back sorted
// and without duplicates, and the later text has to win.
TEST(CustomLevelsTest, SavesWholeFilesUnderTheirNamesAndListsOnlyLevels) {
    TestDir dir("custom_levels_list");
    const CustomLevels levels(dir.path());
    std::string error;
    // The line break is \r\n on purpose: the file is read back below and must hold the same bytes,
    // with no newline conversion.
    ASSERT_TRUE(levels.save("zeta", "z\r\nmap", error)) << error;
    ASSERT_TRUE(levels.save("alpha-1", "a map", error)) << error;
    ASSERT_TRUE(levels.save("alpha-1", "the same level, again", error)) << error;
    EXPECT_EQ(read_file(dir.path() / "levels/custom/zeta.map"), "z\r\nmap");
    EXPECT_EQ(levels.load("alpha-1", error), "the same level, again");
    // Whatever else is in the folder is not a level of the player's.
    write_file(dir.path() / "levels/custom/Two Words.map", "x");
    write_file(dir.path() / "levels/custom/notes.txt", "x");
    write_file(dir.path() / "levels/custom/.zeta.map.tmp99", "x");
    // Each stray file fails for its own reason: "Two Words" is not an allowed level name,
    // notes.txt has another extension, and the last is a leftover temporary that does not end in
    // .map.
    EXPECT_EQ(levels.names(), (std::vector<std::string>{"alpha-1", "zeta"}));
    // A taken name gets a numbered suffix starting at 2; a free one comes back unchanged.
    EXPECT_EQ(levels.free_name("zeta"), "zeta_2");
    EXPECT_EQ(levels.free_name("new"), "new");
}

// Each row runs one operation on a folder holding "one" and "two", then checks the result, the
// names left, the message and the contents. To cover a new case, add a row.
TEST(CustomLevelsTest, NothingIsReplacedOrLostByACopyRenameOrDelete) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // need comes in as arguments.
        bool (*op)(const CustomLevels&, std::string&);
        bool ok;
        // The complete list afterwards, in sorted order as names() returns it, so an unexpected
        // extra level fails the row as well as a lost one.
        std::vector<std::string> after;
        const char* error;  // part of it
    };
    const std::vector<Row> rows = {
        {"copy to a free name",
         [](const CustomLevels& l, std::string& e) { return l.copy("one", "three", e); },
         true,
         {"one", "three", "two"},
         ""},
        {"copy onto another level",
         [](const CustomLevels& l, std::string& e) { return l.copy("one", "two", e); },
         false,
         {"one", "two"},
         "already"},
        {"rename",
         [](const CustomLevels& l, std::string& e) { return l.rename("one", "uno", e); },
         true,
         {"two", "uno"},
         ""},
        {"rename onto another level",
         [](const CustomLevels& l, std::string& e) { return l.rename("one", "two", e); },
         false,
         {"one", "two"},
         "already"},
        {"rename a level that is not there",
         [](const CustomLevels& l, std::string& e) { return l.rename("nine", "ten", e); },
         false,
         {"one", "two"},
         "no such level"},
        {"delete",
         [](const CustomLevels& l, std::string& e) { return l.remove("two", e); },
         true,
         {"one"},
         ""},
        {"delete a level that is not there",
         [](const CustomLevels& l, std::string& e) { return l.remove("nine", e); },
         false,
         {"one", "two"},
         "no such level"},
        {"a name with a slash",
         [](const CustomLevels& l, std::string& e) { return l.save("../one", "x", e); },
         false,
         {"one", "two"},
         "only a-z"},
        {"capitals",
         [](const CustomLevels& l, std::string& e) { return l.rename("one", "One", e); },
         false,
         {"one", "two"},
         "only a-z"},
        {"no name",
         [](const CustomLevels& l, std::string& e) { return l.save("", "x", e); },
         false,
         {"one", "two"},
         "needs a name"},
        {"a name too long",
         [](const CustomLevels& l, std::string& e) {
             // One character over the limit, the shortest name that must be refused for its
             // length.
             return l.save(std::string(CustomLevels::max_name + 1, 'a'), "x", e);
         },
         false,
         {"one", "two"},
         "longer than"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row under the same name. The rows rely on it starting empty: a
        // "three" left over from the first row would spoil the next row's list.
        TestDir dir("custom_levels_ops");
        const CustomLevels levels(dir.path());
        std::string error;
        ASSERT_TRUE(levels.save("one", "first", error));
        ASSERT_TRUE(levels.save("two", "second", error));
        // A refused operation reports through both its return value and the error text, and both
        // are checked.
        EXPECT_EQ(row.op(levels, error), row.ok);
        EXPECT_EQ(levels.names(), row.after);
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // A level still there has its own bytes.
        if (levels.exists("two")) {
            // Catches a refused copy or rename onto "two" that had overwritten it anyway: the list
            // of names would look right, but the text would be "first".
            EXPECT_EQ(levels.load("two", error), "second");
        }
        if (levels.exists("three")) {
            // Only the copy row creates "three", and its source is "one", so it must hold that
            // level's text.
            EXPECT_EQ(levels.load("three", error), "first");
        }
    }
}

// Records are kept apart from the map files, under the level's name with a "custom_" prefix, so
// renaming or deleting a level needs its own step for them. The test follows one record from "old"
// to "new" and then drops it.
TEST(CustomLevelsTest, StarsGoWithARenamedLevelAndNotToANewOneOfADeletedName) {
    engine::PrefStore store{fs::path()};
    LevelRun run;
    run.seconds = 42.0;
    LevelRecord::keep_win(store, CustomLevels::record_name("old"), run, 3);
    // Stars and best time both have to move, and the old name must read as never won, or a new
    // level called "old" would start with 3 stars.
    CustomLevels::move_record(store, "old", "new");
    EXPECT_EQ(LevelRecord::read(store, "custom_new").stars, 3);
    EXPECT_FLOAT_EQ(LevelRecord::read(store, "custom_new").best_seconds, 42.0f);
    EXPECT_EQ(LevelRecord::read(store, "custom_old").stars, 0);
    // Afterwards the record reads as 0 stars and 0 seconds, the same as for a level that was never
    // won.
    CustomLevels::forget_record(store, "new");
    EXPECT_EQ(LevelRecord::read(store, "custom_new").stars, 0);
    EXPECT_EQ(LevelRecord::read(store, "custom_new").best_seconds, 0.0f);
}

TEST(CustomLevelsTest, ARunThatKeepsNoFilesSaysSo) {
    // With no folder to write to, saving is refused with a reason and the list is empty; neither
    // is expected to throw.
    const CustomLevels levels{fs::path()};
    std::string error;
    EXPECT_FALSE(levels.available());
    EXPECT_FALSE(levels.save("mine", "x", error));
    EXPECT_NE(error.find("keeps no files"), std::string::npos) << error;
    EXPECT_TRUE(levels.names().empty());
}

TEST(CustomLevelsTest, ALevelThatIsNotARegularFileIsRefusedWithItsReason) {
    TestDir dir("custom_levels_odd");
    const CustomLevels levels(dir.path());
    // A directory with a fitting name and extension, so only its kind tells it from a level. The
    // call also creates the parent folders, since nothing has been saved here yet.
    fs::create_directories(dir.path() / "levels/custom/folder.map");
    std::string error;
    EXPECT_FALSE(levels.load("folder", error));
    // The message has to name the offending entry, so that the player can find it in the folder.
    EXPECT_NE(error.find("folder.map"), std::string::npos) << error;
}

}  // namespace
}  // namespace treadfire::editor
