// SPDX-License-Identifier: MIT
#pragma once
// Where the game's read-only data (levels/, fonts/) lives. The data folder is
// the first of these that holds a levels/ folder:
//   1. $TREADFIRE_DATA;
//   2. beside the executable, where the install puts it relative to the
//      binary (../share/treadfire): an installed, moved or unpacked tree;
//   3. the source tree's data/, only for executables inside the build tree;
//   4. the install prefix compiled in (<prefix>/share/treadfire).
// An installed binary never reads the source tree, so what it plays is what
// was installed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataCandidate {
    std::filesystem::path path;
    std::string origin;  // "TREADFIRE_DATA", "beside the executable", ...
};

// The candidates in search order for an executable at `exe` (empty: unknown)
// and a TREADFIRE_DATA value `env` (null or empty: unset).
std::vector<DataCandidate> data_candidates(const char* env, const std::filesystem::path& exe);
// The first candidate holding levels/; the first candidate when none does, so
// that error messages name a path.
std::filesystem::path find_data_dir(const std::vector<DataCandidate>& candidates);

// This process's data folder, found once.
const std::filesystem::path& data_dir();
// data_dir() / relative, as a string.
std::string data_path(std::string_view relative);
// The search order and the folder in use, for --help.
std::string data_help_text();

}  // namespace engine
