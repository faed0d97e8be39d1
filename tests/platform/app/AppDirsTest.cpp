// SPDX-License-Identifier: MIT
// The App on the player's directories: the first start after an update
// moves the old files to their XDG places and keeps the progress, and the
// log opens with what a bug report needs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"

namespace fs = std::filesystem;
using engine::App;
using engine::GameHooks;
using engine::Options;
using treadfire::testing::lines_of;
using treadfire::testing::read_file;
using treadfire::testing::write_file;

namespace {

// Builds the hooks both tests hand to App: one scene holding one object, registered under the same
// name that first_scene asks for. Neither test sets Options::scene, so first_scene decides what
// runs. There is no setup hook, so the only preference writes made through these hooks' game are
// the tests' own.
GameHooks one_scene_game() {
    GameHooks hooks;
    hooks.first_scene = "app_dirs_scene";
    hooks.register_game = [] {
        engine::SceneTable::register_global("app_dirs_scene",
                                            [](engine::World& w) { w.create("x"); });
    };
    return hooks;
}

TEST(AppDirsTest, UpdateMovesOldFilesAndTheLogTellsTheRun) {
    treadfire::testing::TestDir root{"app_dirs"};
    treadfire::testing::ScopedEnv env;
    // The variables are set before the App exists, so the directories it picks lie under the test
    // root and not in the home of whoever runs the tests.
    env.set("XDG_DATA_HOME", (root.path() / "share").c_str());
    env.set("XDG_CONFIG_HOME", (root.path() / "config").c_str());
    env.set("XDG_STATE_HOME", (root.path() / "state").c_str());
    // Three different parents, so the place where a file turns up proves which directory the App
    // chose for it.
    const fs::path data = root.path() / "share" / "treadfire",
                   config = root.path() / "config" / "treadfire",
                   state = root.path() / "state" / "treadfire";
    // What the previous version left, all in the data directory; its
    // preference file has been edited by hand, so its checksum is wrong.
    write_file(data / "prefs.txt",
               "treadfire-prefs 1\nint LEVEL_2 0\nint LEVEL_3 0\nchecksum 0123456789abcdef\n");
    // The same text is compared byte for byte in the config directory later, so the move must not
    // rewrite it.
    write_file(data / "settings.ini", "ad_network_name = Moved Along\n");
    write_file(data / "treadfire.log", "the last run's log\n");

    ::testing::internal::CaptureStderr();
    {
        // data_dir stays unset, which leaves the choice of directories to the environment above.
        Options o;
        o.headless = true;
        App app(o, one_scene_game());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        for (int i = 0; i < 3; ++i) app.step();
        // The fallback is 1 and the stored value 0, so a lost key would read as 1 and fail here.
        EXPECT_EQ(engine::prefs().get_int("LEVEL_3", 1), 0);  // progress kept
        // A new key gives save() something to write, and the file check below then sees old and
        // new progress together.
        engine::prefs().set_int("LEVEL_4", 0);
        EXPECT_TRUE(engine::prefs().save());
    }
    // Taken after the App's scope has closed, so messages from its shutdown are included.
    const std::string terminal = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(read_file(config / "settings.ini"), "ad_network_name = Moved Along\n");
    EXPECT_FALSE(fs::exists(data / "settings.ini"));
    EXPECT_FALSE(fs::exists(data / "treadfire.log"));
    // The old log moved, then stepped aside for this run's.
    EXPECT_EQ(read_file(state / "treadfire.log.1"), "the last run's log\n");
    // Preferences belong in the data directory, so this file stays where it was. The three keys
    // must stand on consecutive lines, the old ones ahead of LEVEL_4.
    const std::string saved = read_file(data / "prefs.txt");
    EXPECT_NE(saved.find("int LEVEL_2 0\nint LEVEL_3 0\nint LEVEL_4 0\n"), std::string::npos)
        << saved;

    const std::vector<std::string> log = lines_of(read_file(state / "treadfire.log"));
    // An assertion that stops the test, because log[0] to log[3] are indexed below.
    ASSERT_GE(log.size(), 4u);
    // A line such as "[  0.125] [3] info: text" fits: padded number with exactly three decimals, a
    // whole number, a level, then the message. regex_match needs the whole line to fit, so a
    // message spilling onto a second line would fail.
    const std::regex stamp(R"(\[ *[0-9]+\.[0-9]{3}\] \[[0-9]+\] (debug|info|warning|error): .*)");
    for (const std::string& line : log) EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_NE(log[0].find(std::string("info: treadfire ") + TREADFIRE_VERSION), std::string::npos)
        << log[0];
    EXPECT_NE(log[1].find("info: build: "), std::string::npos) << log[1];
    // The expected text ties this test to a Linux host.
    EXPECT_NE(log[2].find("info: system: Linux"), std::string::npos) << log[2];
    EXPECT_NE(log[3].find("info: directories: data " + data.string() + ", config " +
                          config.string() + ", state " + state.string()),
              std::string::npos)
        << log[3];
    const std::string text = read_file(state / "treadfire.log");
    // The log must name the old path, so a player can tell which file was taken away.
    EXPECT_NE(text.find("moved " + (data / "settings.ini").string()), std::string::npos) << text;
    EXPECT_NE(text.find("the checksum does not match"), std::string::npos) << text;
    // The header is for the file; the terminal keeps to what matters now.
    EXPECT_EQ(terminal.find("info: system:"), std::string::npos) << terminal;
}

// Each case blocks the data directory by a different route and checks the outcome: a directory
// picked from the environment only costs a warning, one asked for by flag stops the start.
TEST(AppDirsTest, DataDirectoryThatCannotBeMadeNamesItsOriginAndOnlyAFlagRefusesToRun) {
    treadfire::testing::TestDir root{"app_dirs_blocked"};
    // A directory cannot be created below a regular file, whatever the user's rights, so this
    // failure also happens when the tests run as root.
    write_file(root.path() / "file", "a file where a home should be");
    const fs::path blocked = root.path() / "file";
    treadfire::testing::ScopedEnv env;
    // Clears whatever the calling shell had set, so the first case really falls back to HOME.
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        env.set(v, nullptr);
    struct Case {
        const char* name;
        std::string home, xdg_data;  // HOME, XDG_DATA_HOME ("": unset)
        std::string data_dir;        // --data-dir
        // Searched for within the log when runs is true, but compared whole with the error when it
        // is false.
        std::string said;            // the warning, or the error when the run is refused
        bool runs;
    };
    // With HOME at root/file the path becomes root/file/.local/share/treadfire. In the second case
    // XDG_DATA_HOME wins over a usable HOME. The flag's directory is taken as given, with no
    // "treadfire" added.
    const Case cases[] = {
        {"a home that is a file", blocked, "", "",
         "warning: cannot create the data directory " +
             (blocked / ".local/share/treadfire").string() + " (chosen by $HOME): Not a directory" +
             "; this run will not save settings or progress",
         true},
        {"XDG_DATA_HOME under a file", root.path() / "home", blocked / "share", "",
         "cannot create the data directory " + (blocked / "share/treadfire").string() +
             " (chosen by $XDG_DATA_HOME)",
         true},
        {"--data-dir under a file", blocked, "", blocked / "dir",
         "--data-dir: cannot create the data directory " + (blocked / "dir").string() +
             " (chosen by --data-dir): Not a directory",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.set("HOME", c.home.empty() ? nullptr : c.home.c_str());
        env.set("XDG_DATA_HOME", c.xdg_data.empty() ? nullptr : c.xdg_data.c_str());
        engine::Log::set_capture(true);
        // Drops the previous case's messages, which could otherwise satisfy or break the searches
        // below.
        engine::Log::clear_captured();
        ::testing::internal::CaptureStderr();
        std::string error;
        {
            Options o;
            o.headless = true;
            // Empty in the first two cases, which leaves the environment to decide.
            o.data_dir = c.data_dir;
            App app(o, one_scene_game());
            EXPECT_EQ(app.start(error), c.runs);
            if (c.runs) {
                for (int i = 0; i < 3; ++i) app.step();
                engine::prefs().set_int("LEVEL_2", 0);
                // save() has to report success although nothing can reach the disk, so the game
                // need not handle this state itself.
                EXPECT_TRUE(engine::prefs().save());
                EXPECT_EQ(engine::prefs().get_int("LEVEL_2", 1), 0);  // the game goes on
            }
        }
        ::testing::internal::GetCapturedStderr();
        // Read after the App is gone and before capture is switched off, so shutdown messages
        // count too.
        const std::string log = engine::Log::captured();
        engine::Log::set_capture(false);
        if (c.runs) {
            EXPECT_NE(log.find(c.said), std::string::npos) << log;
            // The warning at the start is enough; a failed write must not be reported again for
            // the save.
            EXPECT_EQ(log.find("could not save"), std::string::npos) << log;
        } else {
            EXPECT_EQ(error, c.said);
        }
    }
}

}  // namespace
