// SPDX-License-Identifier: MIT
#pragma once
// A bug report in one folder, reports/<time>/ in the player's data folder:
// the run's replay so far (replay.tfr), a copy of the log (treadfire.log),
// the settings (settings.txt: the preference file's lines) and the system's
// facts (system.txt), with a README that says how to re-play it.
#include <string>

namespace engine {
class World;
}

namespace engine {
class PrefStore;
}

namespace treadfire::replay {

class Replay;

class BugReport {
public:
    // Writes the report under `data_folder`; true with the folder made in
    // `folder`, else false with what went wrong in `error`.
    // `prefs` is the store whose settings go into the report.
    static bool write(const std::string& data_folder, const engine::PrefStore& prefs,
                      const Replay& replay, std::string& folder, std::string& error);
    // The command that re-plays a report's replay.
    static std::string replay_command(const std::string& folder);
};

}  // namespace treadfire::replay
