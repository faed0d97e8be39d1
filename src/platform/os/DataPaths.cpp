// SPDX-License-Identifier: MIT
#include "engine/os/DataPaths.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"

// The build system defines these for this file only (see CMakeLists.txt).
#if !defined(TREADFIRE_INSTALL_DATADIR) || !defined(TREADFIRE_DATA_FROM_BINDIR)
#error "TREADFIRE_INSTALL_DATADIR and TREADFIRE_DATA_FROM_BINDIR must be defined"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// Finds the folder with the game's data and builds paths under it. data_candidates lists the
// possible folders in order of preference, and find_data_dir takes the first that holds levels.
// data_dir does this once and keeps the answer, so later changes to the environment do not reach
// data_path. data_help_text builds the list afresh but shows the kept answer as the one in use.
constexpr const char* env_name = "TREADFIRE_DATA";

bool holds_levels(const fs::path& dir) {
    std::error_code ec;
    // With ec, a path that is missing or cannot be examined counts as "no" instead of throwing.
    return fs::is_directory(dir / "levels", ec);
}

// The build writes this file at the top of its build tree, naming the source
// tree. Read at run time rather than compiled in, so the binary does not
// depend on where it was built.
constexpr const char* source_marker = "treadfire-source.txt";

// The source tree named by the marker of the build tree holding `dir`, if any.
fs::path source_tree_of(const fs::path& dir) {
    // From /a/build/bin this tries /a/build/bin, /a/build, /a and then /, and the nearest marker
    // wins.
    for (fs::path d = dir; !d.empty(); d = d.parent_path()) {
        std::ifstream in(d / source_marker);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return fs::path(line);
        // The root is its own parent, so the loop would not end without this. A relative path ends
        // by becoming empty.
        if (d == d.parent_path()) break;
    }
    return {};
}

fs::path own_executable() {
    std::error_code ec;
    // Linux keeps this link to the running program. Where it cannot be read the path is empty, and
    // data_candidates leaves out the two places derived from it.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace

std::vector<DataCandidate> data_candidates(const char* env, const fs::path& exe) {
    std::vector<DataCandidate> out;
    if (env && *env) out.push_back({fs::path(env), env_name});
    if (!exe.empty()) {
        fs::path dir = exe.parent_path();
        out.push_back(
            {(dir / TREADFIRE_DATA_FROM_BINDIR).lexically_normal(), "beside the executable"});
        if (fs::path source = source_tree_of(dir); !source.empty())
            out.push_back({source / "data", "the build's source tree"});
    }
    out.push_back({fs::path(TREADFIRE_INSTALL_DATADIR), "the install prefix"});
    return out;
}

fs::path find_data_dir(const std::vector<DataCandidate>& candidates) {
    for (const DataCandidate& c : candidates)
        if (holds_levels(c.path)) return c.path;
    // Nothing holds levels, yet the first candidate is still returned; data_dir therefore tests
    // the result again to notice the failure.
    return candidates.empty() ? fs::path() : candidates.front().path;
}

const fs::path& data_dir() {
    static const fs::path dir = [] {
        const char* env = std::getenv(env_name);
        std::vector<DataCandidate> candidates = data_candidates(env, own_executable());
        fs::path found = find_data_dir(candidates);
        if (!holds_levels(found)) {
            std::string searched;
            for (const DataCandidate& c : candidates)
                searched += (searched.empty() ? "" : ", ") + c.path.string();
            log_error(str("no game data: none of ", searched, " holds a levels/ folder (set ",
                          env_name, " to the folder holding levels/ and fonts/)"));
        } else if (env && *env && found != fs::path(env)) {
            // The variable's folder comes first in the list, so a different result means it was
            // passed over.
            log_warning(
                str(env_name, "=", env, " holds no levels/ folder; using ", found.string()));
        }
        return found;
    }();
    return dir;
}

// An absolute argument would replace the data folder altogether, as that is how path's operator/
// works.
std::string data_path(std::string_view relative) {
    return (data_dir() / fs::path(relative)).string();
}

std::string data_help_text() {
    std::string text =
        "Data: levels and the font are read from the first folder holding levels/ of\n";
    const char* env = std::getenv(env_name);
    // data_candidates leaves out an unset variable, so it is listed here for the reader to learn
    // its name.
    if (!env || !*env) text += str("  $", env_name, "  (unset)\n");
    for (const DataCandidate& c : data_candidates(env, own_executable()))
        text += str("  ", c.path.string(), "  (", c.origin, ")\n");
    text += str("  in use: ", data_dir().string(), "\n");
    return text;
}

}  // namespace engine
