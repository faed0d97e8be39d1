// SPDX-License-Identifier: MIT
// What the game registers with the engine: its scenes at the build indices
// the game loads by, its layer names, and its own command-line flags. The
// scene list a run checks --scene against is the one its world loads from:
// every scene on it, and every one the documents name, opens headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameLayers.hpp"

// Registers the game's scenes and flags as a real start does and compares them with fixed names,
// numbers and messages, then opens scenes in headless worlds. The scene table is gathered in
// globals: a test clears them, registers, builds a local SceneTable and clears them again, so its
// entries don't mix with another test's. The list taken that way is compared with the scene names
// found in the documents, and each scene on it is started. The last test takes the same route
// through run_main and checks exit codes.
TEST(GameRegistryTest, ScenesTakeTheGamesBuildIndicesInOrder) {
    engine::PrefStore store{std::filesystem::path()};
    engine::set_prefs(&store);
    engine::SceneTable::clear_globals();
    treadfire::register_game();
    const engine::SceneTable t;
    engine::SceneTable::clear_globals();
    // The prefs pointer is global and the store is local, so it is unhooked before the store goes
    // out of scope.
    engine::set_prefs(nullptr);
    struct Case {
        const char* name;
        int index;
    };
    // First and last level of each location, 21 levels apiece in one unbroken run from index 2.
    // For winter_21 that is 2 + 21 + 20 = 43. A scene inserted among them would shift the later
    // ones and fail here.
    for (Case c : {Case{"GDPR", 0},
                   {"menu", 1},
                   {"forest_01", 2},
                   {"forest_21", 22},
                   {"winter_01", 23},
                   {"winter_21", 43},
                   {"desert_01", 44},
                   {"desert_21", 64}}) {
        // Asserted, because the next two lines dereference the result.
        ASSERT_NE(t.find(c.name), nullptr) << c.name;
        EXPECT_EQ(t.find(c.name)->index, c.index) << c.name;
        EXPECT_TRUE(t.find(c.name)->build) << c.name;
    }
    // Scenes outside the levels come after index 64, so that they don't move the levels' indices.
    ASSERT_NE(t.find("sandbox_level"), nullptr);
    EXPECT_GT(t.find("sandbox_level")->index, 64);
    EXPECT_EQ(engine::Layers::by_name("EnemyBullet"), treadfire::GameLayers::EnemyBullet);
}

TEST(GameRegistryTest, GameFlagsFillTheGamesValuesAndRefuseBadOnes) {
    auto values = std::make_shared<treadfire::GameFlags>();
    // The flag table keeps hold of `values`: parsing writes the game's flags there, and the
    // engine's own options go into `o`.
    const std::vector<engine::GameFlag> flags = treadfire::GameFlags::table(values);
    engine::Options o;
    std::string err;
    std::vector<std::string> args = {"--autoplay", "--levels",     "21",  "--stress-scale",
                                     "2.5",        "--difficulty", "hard"};
    // An ordinary condition, not the preprocessor: both branches have to compile in either build.
    if (TREADFIRE_ADS) args.insert(args.end(), {"--ads", "none"});
    ASSERT_EQ(engine::parse_command_line(args, o, err, flags), engine::ParseResult::Run) << err;
    EXPECT_TRUE(values->autoplay);
    EXPECT_EQ(values->levels, 21);
    EXPECT_EQ(values->stress_scale, 2.5);
    EXPECT_EQ(values->difficulty, treadfire::Difficulty::Hard);
    if (TREADFIRE_ADS) {
        EXPECT_EQ(values->ads, engine::AdMode::None);
    }
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The rows cover a value below the minimum, trailing characters, a missing value, and words in
    // the wrong case or given as a number. "nan" has its own row because comparisons with it are
    // false, so a check for "too small or too large" alone would let it through.
    for (const Case& c :
         {Case{{"--levels", "0"}, "--levels: expected a number of at least 1: 0"},
          Case{{"--levels", "2x"}, "--levels: expected a number of at least 1: 2x"},
          Case{{"--levels"}, "--levels: missing value"},
          // A build without the ad network has no such flag.
          Case{{"--ads", "sometimes"},
               TREADFIRE_ADS ? "--ads: expected ready, none or fail" : "unknown flag: --ads"},
          Case{{"--stress-scale", "0"}, "--stress-scale: expected a factor from 0.1 to 8: 0"},
          Case{{"--stress-scale", "nan"}, "--stress-scale: expected a factor"},
          Case{{"--stress-scale", "9"}, "--stress-scale: expected a factor"},
          Case{{"--difficulty", "Hard"}, "--difficulty: expected easy, normal or hard: Hard"},
          Case{{"--difficulty", "2"}, "--difficulty: expected easy, normal or hard: 2"}}) {
        EXPECT_EQ(engine::parse_command_line(c.args, o, err, flags), engine::ParseResult::Error);
        // Finding the message at position 0 means that the error starts with it, so a row may give
        // just the beginning of a long message.
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    }
    EXPECT_EQ(values->levels, 21);  // a refused value changes nothing
    EXPECT_EQ(values->stress_scale, 2.5);
    EXPECT_EQ(values->difficulty, treadfire::Difficulty::Hard);
    // The help is built from the same flag table; the leading spaces and the padding in the
    // expected text pin the column layout too.
    const std::string help = engine::usage_text(flags);
    EXPECT_NE(help.find("  --levels N          with --headless --autoplay"), std::string::npos)
        << help;
}

namespace {

// The scene list as a run has it: the game's scenes, then the engine's.
std::vector<std::string> listed_scenes() {
    engine::PrefStore store{std::filesystem::path()};
    engine::set_prefs(&store);
    engine::SceneTable::clear_globals();
    treadfire::register_game();
    engine::register_engine_scenes();
    // Built between the two clears and read after the second, so the table must own its entries.
    const engine::SceneTable t;
    engine::SceneTable::clear_globals();
    engine::set_prefs(nullptr);
    std::vector<std::string> names;
    for (const auto& scene : t.all()) names.push_back(scene.name);
    return names;
}

// The literal names after "--scene " in the documents and in the example
// command lines of the sources' comments (not NAME, not patterns).
std::set<std::string> documented_scenes() {
    namespace fs = std::filesystem;
    // The documents are read from the source tree at run time. The directory iterators throw if
    // docs or src is not there.
    const fs::path root = TREADFIRE_SOURCE_DIR;
    std::vector<fs::path> files = {root / "README.md"};
    for (const auto& e : fs::recursive_directory_iterator(root / "docs")) files.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(root / "src"))
        if (e.path().extension() == ".hpp") files.push_back(e.path());
    // The star belongs to the accepted characters so that a pattern such as forest_* is caught
    // whole and can be dropped below. Without it the match would be "forest_", which would pass
    // for a scene name.
    const std::regex after_flag("--scene ([A-Za-z0-9_*]+)");
    std::set<std::string> names;
    for (const fs::path& f : files) {
        std::ifstream in(f);
        const bool prose = f.extension() == ".md";
        for (std::string line; std::getline(in, line);) {
            // Outside Markdown a line counts only if it holds the program's name followed by a
            // flag, so --scene must stand on that same line.
            if (!prose && line.find("treadfire --") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), after_flag), end; m != end; ++m) {
                const std::string name = (*m)[1];
                // A capital letter marks a placeholder. This drops GDPR as well, but that scene is
                // still opened through the scene list.
                if (std::any_of(name.begin(), name.end(),
                                [](char c) { return c == '*' || (c >= 'A' && c <= 'Z'); }))
                    continue;
                names.insert(name);
            }
        }
    }
    return names;
}

}  // namespace

TEST(GameRegistryTest, EveryListedAndDocumentedSceneOpensHeadless) {
    const std::vector<std::string> listed = listed_scenes();
    const std::set<std::string> documented = documented_scenes();
    // Guards against a scan that finds nothing: with an empty set the loop below would pass
    // without checking a single name.
    for (const char* name : {"audio_check", "ad_check_rewarded", "sandbox_stress"})
        ASSERT_TRUE(documented.contains(name)) << name;
    for (const std::string& name : documented) {
        // A build without the ad network has no ad check scenes.
        if (!TREADFIRE_ADS && name.starts_with("ad_check")) continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end())
            << name << " is documented but not on the scene list";
    }
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        // Declared before the App, so the App is destroyed first and the directory is removed
        // after it. Each pass reuses the same name and starts empty.
        treadfire::testing::TestDir dir("every_scene");
        engine::Options o;
        o.headless = true;
        o.scene = name;
        o.data_dir = dir.string();
        engine::App app(o, treadfire::game_hooks());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        for (int i = 0; i < 3; ++i) app.step();
        // A scene that hands over to another one within these three frames fails here.
        EXPECT_EQ(app.world().scene_name(), name);
    }
}

TEST(GameRegistryTest, TheCommandLineOpensTheEnginesCheckScenesAndRefusesUnknownOnes) {
    treadfire::testing::TestDir dir("check_scene_args");
    struct Case {
        const char* scene;
        int code;
        const char* message;  // on stderr
    };
    // An empty message is found in any text, so the rows that succeed check the exit code alone.
    for (const Case& c :
         {Case{"audio_check", 0, ""},
          TREADFIRE_ADS ? Case{"ad_check_rewarded", 0, ""}
                        : Case{"ad_check_rewarded", 2, "--scene: no scene named ad_check_rewarded"},
          Case{"no_such_scene", 2, "--scene: no scene named no_such_scene"}}) {
        SCOPED_TRACE(c.scene);
        // The strings own the characters that argv points to, so this vector must not change once
        // argv is filled. The frame limit makes an accepted scene end by itself.
        std::vector<std::string> args = {"treadfire", "--headless", "--scene",    c.scene,
                                         "--frames",  "3",          "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        const int code =
            engine::run_main(static_cast<int>(argv.size()), argv.data(), treadfire::game_hooks());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}
