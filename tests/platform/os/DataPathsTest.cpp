// SPDX-License-Identifier: MIT
// The data folder's search order: TREADFIRE_DATA, beside the executable, the
// source tree only for executables inside the build tree, the install prefix;
// the first candidate holding levels/ wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "engine/os/DataPaths.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> origins(const std::vector<DataCandidate>& c) {
    std::vector<std::string> out;
    for (const DataCandidate& d : c) out.push_back(d.origin);
    return out;
}

TEST(DataPathsTest, SearchOrderDependsOnWhereTheExecutableIs) {
    const fs::path self = fs::read_symlink("/proc/self/exe");  // inside the build tree
    struct Case {
        const char* env;
        fs::path exe;
        std::vector<std::string> want;
    } cases[] = {
        {nullptr, self, {"beside the executable", "the build's source tree", "the install prefix"}},
        {"/some/data",
         self,
         {"TREADFIRE_DATA", "beside the executable", "the build's source tree",
          "the install prefix"}},
        {"", "/opt/games/bin/treadfire", {"beside the executable", "the install prefix"}},
        {nullptr, "", {"the install prefix"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(origins(data_candidates(c.env, c.exe)), c.want)
            << "env " << (c.env ? c.env : "unset") << ", exe " << c.exe;
    EXPECT_EQ(data_candidates(nullptr, "/opt/games/bin/treadfire")[0].path,
              fs::path("/opt/games/share/treadfire"));
}

// A build tree names its source tree in a file at its top; executables
// anywhere below it (the game, bench/, fuzz/) read that tree's data, others
// never do.
TEST(DataPathsTest, BuildTreeNamesItsSourceTree) {
    treadfire::testing::TestDir dir("data_paths_build");
    fs::create_directories(dir.path() / "build/bench");
    fs::create_directories(dir.path() / "elsewhere/bin");
    std::ofstream(dir.path() / "build/treadfire-source.txt") << "/checkout/treadfire\n";
    const fs::path source_data = "/checkout/treadfire/data";
    for (const char* exe : {"build/treadfire", "build/bench/bench_process"}) {
        const std::vector<DataCandidate> c = data_candidates(nullptr, dir.path() / exe);
        ASSERT_EQ(origins(c),
                  (std::vector<std::string>{"beside the executable", "the build's source tree",
                                            "the install prefix"}))
            << exe;
        EXPECT_EQ(c[1].path, source_data) << exe;
    }
    EXPECT_EQ(origins(data_candidates(nullptr, dir.path() / "elsewhere/bin/treadfire")),
              (std::vector<std::string>{"beside the executable", "the install prefix"}));
}

TEST(DataPathsTest, FirstCandidateHoldingLevelsWins) {
    treadfire::testing::TestDir dir("data_paths");
    for (const char* d : {"a", "b/levels", "c/levels"}) fs::create_directories(dir.path() / d);
    auto at = [&](const char* d) { return DataCandidate{dir.path() / d, d}; };
    EXPECT_EQ(find_data_dir({at("a"), at("b"), at("c")}), dir.path() / "b");
    EXPECT_EQ(find_data_dir({at("c"), at("b")}), dir.path() / "c");
    // None holds levels/: the first is named, so errors point somewhere.
    EXPECT_EQ(find_data_dir({at("a"), at("missing")}), dir.path() / "a");
    EXPECT_EQ(find_data_dir({}), fs::path());
}

}  // namespace
