// SPDX-License-Identifier: MIT
#include "replay/BugReport.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "replay/Replay.hpp"

namespace treadfire::replay {

namespace {

// Gathers a bug report into a new folder named by the UTC time. The folder is made first, then the
// replay is saved, the log copied, and the settings, system facts and readme written as text. A
// failure to make the folder, save the replay or write a text ends the report with false and a
// message; what was written by then stays in the folder.
bool put(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (f) return true;
    error = path.string() + ": cannot write the report";
    return false;
}

// UTC, sortable, and a name every file system takes: 2027-01-04T04-12-33Z.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H-%M-%SZ", &t);
    return buf;
}

}  // namespace

std::string BugReport::replay_command(const std::string& folder) {
    return "treadfire --headless --replay " +
           (std::filesystem::path(folder) / "replay.tfr").string();
}

bool BugReport::write(const std::string& data_folder, const engine::PrefStore& prefs,
                      const Replay& replay, std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path reports = fs::path(data_folder) / "reports";
    std::error_code ec;
    fs::path dir = reports / stamp();
    // Two reports in one second get a folder each.
    for (int n = 2; fs::exists(dir, ec); ++n) dir = reports / (stamp() + "-" + std::to_string(n));
    fs::create_directories(dir, ec);
    if (ec) {
        error = dir.string() + ": cannot make the report's folder: " + ec.message();
        return false;
    }
    folder = dir.string();
    if (!replay.save((dir / "replay.tfr").string(), error)) return false;
    const std::string log = engine::Log::file_path();
    // The log is an extra: a failed copy leaves its error in ec, and the report goes on without
    // it.
    if (!log.empty())
        fs::copy_file(log, dir / "treadfire.log", fs::copy_options::overwrite_existing, ec);
    std::string settings;
    for (const auto& [key, value] : prefs.entries()) {
        // An entry is an int or a float, told apart by its first word. A float is written with six
        // decimals, 0.5 as 0.500000.
        if (const int* i = std::get_if<int>(&value))
            settings += "int " + key + " " + std::to_string(*i) + "\n";
        else
            settings += "float " + key + " " + std::to_string(std::get<float>(value)) + "\n";
    }
    std::string system = "replay build: " + replay.build + "\n";
    for (const std::string& line : engine::SystemInfo::header_lines()) system += line + "\n";
    const std::string readme =
        "A Treadfire bug report: the run's replay so far, the log, the settings and the\n"
        "system. Re-play the run to the moment of the report with\n\n    " +
        replay_command(folder) + "\n";
    // The && stops at the first file that fails, so error tells of that one.
    return put(dir / "settings.txt", settings, error) && put(dir / "system.txt", system, error) &&
           put(dir / "README.txt", readme, error);
}

}  // namespace treadfire::replay
