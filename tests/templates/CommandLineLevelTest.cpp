// SPDX-License-Identifier: MIT
// --level FILE|CODE opens that level first, the bot plays it with
// --autoplay, winning it opens no shipped level or location, a scene named
// with --scene finds it in its world, and a bad file or code ends the run
// with exit 2 and where it went wrong. A browser link's bad code is told
// and the game starts as usual.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelTally.hpp"
#include "templates/CommandLineLevel.hpp"
#include "templates/LevelCode.hpp"
#include "templates/SmallMap.hpp"

using treadfire::CommandLineLevel;
using treadfire::testing::kSmallMap;
using treadfire::testing::replace_first;

namespace {

// Plays the game inside the test process in two ways to see what a level given as an argument
// leads to. `run` passes the arguments to engine::run_main and returns its exit code with
// everything printed, which suits runs that end by themselves. start_headless parses the arguments
// but hands back an App which the test starts and steps itself, so that it can look into the world
// between frames. The levels given all come from kSmallMap, written to a file or packed by
// encode_level_code, with some text replaced where a test needs it.
int run(std::vector<std::string> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "treadfire");
    std::vector<char*> argv;
    // These pointers reach into the strings of `args`, so the program name has to be inserted
    // before this loop and `args` must not change until run_main has returned.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code =
        engine::run_main(static_cast<int>(argv.size()), argv.data(), treadfire::game_hooks());
    // Fetching the text also ends the capture. gtest allows one capture per stream at a time, so
    // the next call of `run` depends on both being ended here.
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return code;
}

// The game as `args` start it, headless and keeping its files in `data`
// (not started yet); none when the arguments are refused.
std::unique_ptr<engine::App> start_headless(const std::vector<std::string>& args,
                                            const std::filesystem::path& data) {
    engine::GameHooks hooks = treadfire::game_hooks();
    engine::Options o;
    std::string error;
    // The flags of the game's hooks go to the parser along with the arguments. Any result but Run
    // is recorded as a failure and gives a null pointer, which the callers stop at with
    // ASSERT_TRUE(app).
    if (engine::parse_command_line(args, o, error, hooks.flags) != engine::ParseResult::Run) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    // Set after parsing, so these two hold whatever the arguments asked for.
    o.headless = true;
    o.data_dir = data.string();
    return std::make_unique<engine::App>(o, hooks);
}

}  // namespace

// Each case starts its own App, steps it three times and then compares the scene's name and the
// CommandLineLevel state. A level from a file gives its path as source, one from a code or link
// just "code".
TEST(CommandLineLevelTest, TheLevelGivenOpensFirstOrWaitsForTheSceneNamed) {
    treadfire::testing::TestDir dir("level_flag");
    const std::string file = (dir.path() / "arena.map").string();
    treadfire::testing::write_file(file, kSmallMap);
    const std::string code = treadfire::encode_level_code(kSmallMap);
    struct Case {
        std::vector<std::string> args;
        const char* scene;    // the first scene
        const char* source;   // of the level its world holds; "" for none
        const char* printed;  // on stdout
    };
    for (const Case& c : {
             // The path is expected back exactly as given. The case keeps only a pointer into
             // `file`, which therefore has to outlive the loop.
             Case{{"--level", file}, CommandLineLevel::scene, file.c_str(), ""},
             Case{{"--level", code}, CommandLineLevel::scene, "code", ""},
             Case{{"--level", "https://example.org/#level=" + code},
                  CommandLineLevel::scene,
                  "code",
                  ""},
             Case{{"--level-link", code}, CommandLineLevel::scene, "code", ""},
             // A scene that edits levels is named so, and finds the map in its world.
             Case{{"--scene", "menu", "--level", file}, "menu", file.c_str(), ""},
             Case{{"--level-link", code.substr(0, 30)},
                  "GDPR",
                  "",
                  "level link: The level in this link cannot be opened: the level code is cut "
                  "short ("},
         }) {
        SCOPED_TRACE(c.args.back());
        auto app = start_headless(c.args, dir.path() / "data");
        ASSERT_TRUE(app);
        std::string error;
        ::testing::internal::CaptureStdout();
        // The capture covers the start alone, so the message about a bad link has to be printed
        // before the first step.
        ASSERT_TRUE(app->start(error)) << error;
        const std::string out = ::testing::internal::GetCapturedStdout();
        for (int i = 0; i < 3; ++i) app->step();
        EXPECT_EQ(app->world().scene_name(), c.scene);
        const CommandLineLevel& given = app->world().state<CommandLineLevel>();
        EXPECT_EQ(given.source, c.source);
        // An empty source stands for no level at all, so the text and the map are looked at only
        // when one is expected.
        if (*c.source) {
            EXPECT_EQ(given.text, kSmallMap);
            ASSERT_TRUE(given.map);
            EXPECT_EQ(given.map->name, "") << "a level from outside keeps records";
        }
        // rfind with position 0 tests for a prefix. An empty `printed` matches whatever was
        // written, so those cases ask nothing of stdout.
        EXPECT_EQ(out.rfind(c.printed, 0), 0u) << out;
    }
}

// The bot has 3600 frames to win. Exit code 0 is not taken as enough: stdout must also begin with
// the line that reports the win.
TEST(CommandLineLevelTest, TheBotPlaysTheLevelGiven) {
    treadfire::testing::TestDir dir("level_autoplay");
    std::string out, err;
    ASSERT_EQ(run({"--headless", "--autoplay", "--level", treadfire::encode_level_code(kSmallMap),
                   "--frames", "3600", "--data-dir", dir.string()},
                  out, err),
              0)
        << err;
    EXPECT_EQ(out.rfind("custom_level won ", 0), 0u) << out;
}

// Calls NextLevel directly instead of playing to a win, and compares the stored preferences from
// before and after. The same crafted map comes in as a file, a code and a link; a shipped level is
// the counter-check that going on can open something.
TEST(CommandLineLevelTest, WinningALevelFromOutsideOpensNothingShipped) {
    // A header that would open the last desert level and both locations.
    std::string crafted =
        replace_first(kSmallMap, "Cname_next_level: menu", "Cname_next_level: desert_21");
    crafted = replace_first(crafted, "LEVEL_2", "LEVEL_DESERTS_21");
    crafted = replace_first(crafted, "Winter_n: 0\nDesert_n: 0", "Winter_n: 1\nDesert_n: 1");
    treadfire::testing::TestDir dir("level_flag_unlocks");
    const std::string file = (dir.path() / "crafted.map").string();
    treadfire::testing::write_file(file, crafted);
    struct Case {
        std::vector<std::string> args;
        const char* next;    // the scene going on leads to
        const char* opened;  // the key going on opens; "" for none
    };
    for (const Case& c : {
             Case{{"--level", file}, "menu", ""},
             Case{{"--level", treadfire::encode_level_code(crafted)}, "menu", ""},
             Case{{"--level-link", treadfire::encode_level_code(crafted)}, "menu", ""},
             // A shipped level still opens the one after it.
             Case{{"--scene", "forest_01"}, "forest_02", "LEVEL_2"},
         }) {
        SCOPED_TRACE(c.args.back().substr(0, 40));
        // Opened levels are stored in the data folder. Without this, a key left by an earlier case
        // could make a level look open before NextLevel is called. It has to happen before the App
        // is created.
        std::filesystem::remove_all(dir.path() / "data");
        auto app = start_headless(c.args, dir.path() / "data");
        ASSERT_TRUE(app);
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
        for (int i = 0; i < 3; ++i) app->step();
        engine::World& w = app->world();
        auto* lm = w.find_object_of_type<treadfire::LEVEL_MANAGER>();
        ASSERT_NE(lm, nullptr);
        const auto* tally = treadfire::LevelTally::of(w);
        ASSERT_NE(tally, nullptr);
        // The tally's level must be empty exactly when the case opens nothing: both sides are
        // truth values, so a shipped level without a tally name fails as well.
        EXPECT_EQ(tally->level == "", *c.opened == 0) << "records kept under " << tally->level;
        // Plain `auto` makes this a copy, so it still holds the old entries after NextLevel.
        const auto before = w.prefs().entries();
        if (*c.opened) {
            // A stored 0 means open. The default of 1 makes a key that is not there count as
            // closed.
            EXPECT_NE(w.prefs().get_int(c.opened, 1), 0);
        }
        lm->NextLevel();
        for (int i = 0; i < 3; ++i) app->step();
        EXPECT_EQ(w.scene_name(), c.next);
        if (*c.opened) {
            EXPECT_EQ(w.prefs().get_int(c.opened, 1), 0);
        } else {
            std::vector<std::string> changed;
            // Key and value are compared together, so a new key and an old key with another value
            // both end up in `changed`.
            for (const auto& entry : w.prefs().entries())
                if (std::find(before.begin(), before.end(), entry) == before.end())
                    changed.push_back(entry.first);
            EXPECT_EQ(changed, std::vector<std::string>{}) << "going on changed these";
        }
    }
}

// Each bad value goes through a whole run, which must return 2, name the flag with the place of
// the error, and leave no preferences file behind.
TEST(CommandLineLevelTest, ABadFileOrCodeExitsWithWhereItGoesWrong) {
    treadfire::testing::TestDir dir("level_flag_bad");
    const std::string file = (dir.path() / "broken.map").string();
    treadfire::testing::write_file(file, replace_first(kSmallMap, "ALLLEVEL: 4", "ALLLEVEL: four"));
    const std::string code = treadfire::encode_level_code(kSmallMap);
    const std::string missing = (dir.path() / "none.map").string();
    const std::string missing_here = "TF_arena.map";  // named like a code, but a path
    struct Case {
        std::string value;
        std::string message;
    };
    // A cut code is reported one past its last character: a code of 65 characters that loses 2 has
    // 63 left, and the error names column 64.
    for (const Case& c : {
             Case{file, file + ":4:11: ALLLEVEL: expected a whole number from 1 to 999, got "
                               "\"four\""},
             Case{missing, missing + ": cannot read the level map: there is no such file"},
             Case{missing_here,
                  missing_here + ": cannot read the level map: there is no such file"},
             Case{code.substr(0, code.size() - 2),
                  "code:1:" + std::to_string(code.size() - 1) +
                      ": the level code is cut short (2 characters are missing)"},
             Case{treadfire::encode_level_code(replace_first(kSmallMap, "#...P...#", "#.......#")),
                  "code:1:1: the level in this code breaks the map rules at line 11, column 1: "
                  "missing player start 'P'"},
         }) {
        SCOPED_TRACE(c.value);
        std::string out, err;
        EXPECT_EQ(run({"--headless", "--level", c.value, "--data-dir", dir.string()}, out, err), 2);
        EXPECT_NE(err.find("--level: " + c.message), std::string::npos) << err;
        // The data folder is the test folder itself and is shared by the cases, so a file written
        // by an earlier refused run would show up here too.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / engine::PrefStore::file_name));
    }
}
