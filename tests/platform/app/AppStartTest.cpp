// SPDX-License-Identifier: MIT
// App start-up: the first scene is checked before the data directory is
// touched, start-up messages reach the log, and a second copy of the program
// on one data directory leaves the files to the first; each run starts from
// the class-wide values a fresh process has.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"

namespace fs = std::filesystem;
using engine::App;
using engine::GameHooks;
using engine::Log;
using engine::Options;

namespace {

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Hooks of a tiny game: one empty scene, and a set-up that would write the
// store as the real game's does.
GameHooks tiny_game(bool* set_up = nullptr) {
    GameHooks hooks;
    hooks.first_scene = "app_start_scene";
    hooks.register_game = [] {
        engine::SceneTable::register_global("app_start_scene",
                                            [](engine::World& w) { w.create("x"); });
    };
    hooks.setup = [set_up](engine::World&, const Options&) {
        if (set_up) *set_up = true;
        engine::prefs().set_int("first_start", 1);
        engine::prefs().save();
    };
    return hooks;
}

Options headless_in(const fs::path& dir) {
    Options o;
    o.headless = true;
    o.data_dir = dir.string();
    return o;
}

class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::set_capture(true);
        Log::clear_captured();
    }
    void TearDown() override {
        Log::set_capture(false);
        Log::clear_captured();
    }
    treadfire::testing::TestDir dir{"app_start"};
};

TEST_F(AppStartTest, UnknownSceneIsRefusedBeforeAnythingIsWritten) {
    fs::create_directories(dir.path() / "empty");
    for (const fs::path& data : {dir.path() / "empty", dir.path() / "not_made"}) {
        SCOPED_TRACE(data.string());
        bool set_up = false;
        Options o = headless_in(data);
        o.scene = "nosuch";
        App app(o, tiny_game(&set_up));
        std::string error;
        EXPECT_FALSE(app.start(error));
        EXPECT_EQ(error, "--scene: no scene named nosuch");
        EXPECT_FALSE(set_up);
        EXPECT_TRUE(!fs::exists(data) || fs::is_empty(data));
    }
}

TEST_F(AppStartTest, UnbuiltSceneNamesTheLogThatHoldsTheReason) {
    GameHooks hooks = tiny_game();
    hooks.register_game = [] {
        engine::log_error("level app_start_broken not built: broken.map:1:1: the map is empty");
        engine::SceneTable::register_global("app_start_broken", {});
    };
    Options o = headless_in(dir.path());
    o.scene = "app_start_broken";
    std::string error;
    {
        App app(o, hooks);
        EXPECT_FALSE(app.start(error));
    }
    const fs::path log = dir.path() / "treadfire.log";
    EXPECT_NE(error.find("app_start_broken is not built (see " + log.string() + ")"),
              std::string::npos)
        << error;
    EXPECT_NE(read_text(log).find("broken.map:1:1: the map is empty"), std::string::npos)
        << read_text(log);
    EXPECT_FALSE(fs::exists(dir.path() / engine::PrefStore::file_name));
}

TEST_F(AppStartTest, SecondCopyOnTheDataDirectorySaysSoOnceAndSavesNothing) {
    fs::create_directories(dir.path());
    const fs::path log = dir.path() / "treadfire.log";
    std::ofstream(log) << "[0] info: the first copy's line\n";
    engine::PrefStore first(dir.path() / engine::PrefStore::file_name);
    ASSERT_TRUE(first.lock_directory());
    {
        App app(headless_in(dir.path()), tiny_game());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        for (int i = 0; i < 3; ++i) app.step();
        engine::prefs().set_int("a", 1);
        EXPECT_FALSE(engine::prefs().save());
    }
    EXPECT_FALSE(fs::exists(dir.path() / engine::PrefStore::file_name));
    // The first copy's log is kept whole, the second's lines go on its end.
    EXPECT_FALSE(fs::exists(dir.path() / "treadfire.log.1"));
    const std::string text = read_text(log);
    EXPECT_EQ(text.rfind("[0] info: the first copy's line\n", 0), 0u) << text;
    const std::string message = "another copy of the game is using " + dir.string();
    EXPECT_EQ(count(text, message), 1) << text;
    EXPECT_EQ(count(Log::captured(), "another copy"), 1) << Log::captured();
}

TEST_F(AppStartTest, LogThatCannotBeOpenedIsReportedOnce) {
    // Directories in the way of the log and of its rotation.
    fs::create_directories(dir.path() / "treadfire.log.1" / "in_the_way");
    fs::create_directories(dir.path() / "treadfire.log" / "in_the_way");
    ::testing::internal::CaptureStderr();
    {
        App app(headless_in(dir.path()), tiny_game());
        std::string error;
        EXPECT_TRUE(app.start(error)) << error;
        for (int i = 0; i < 3; ++i) app.step();
        engine::log_warning("a later warning");
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(err, "cannot write the log " + (dir.path() / "treadfire.log").string()), 1)
        << err;
    EXPECT_TRUE(fs::exists(dir.path() / engine::PrefStore::file_name));  // the game goes on
}

struct Tally {
    static int STARTS;
};
int Tally::STARTS = 0;
TF_STATIC(Tally, STARTS);

TEST_F(AppStartTest, EachRunStartsFromTheClassWideValuesOfAFreshProcess) {
    // Two runs in one process, as tests that compare runs have: the second
    // must not see what the first left in a class-wide variable.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        int seen = -1;
        GameHooks hooks = tiny_game();
        hooks.setup = [&seen](engine::World&, const Options&) { seen = Tally::STARTS++; };
        App app(headless_in(dir.path()), hooks);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        app.step();
        EXPECT_EQ(seen, 0);
        EXPECT_EQ(Tally::STARTS, 1);
    }
}

TEST_F(AppStartTest, HelpAndVersionRegisterNoScenes) {
    for (const char* flag : {"--help", "--version"}) {
        bool registered = false;
        GameHooks hooks;
        hooks.register_game = [&] { registered = true; };
        char program[] = "treadfire";
        std::string arg = flag;
        char* argv[] = {program, arg.data()};
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(engine::run_main(2, argv, hooks), 0);
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(registered) << flag;
    }
}

}  // namespace
