// SPDX-License-Identifier: MIT
#include "replay/ReplayShelf.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "replay/Replay.hpp"

namespace treadfire::replay {

namespace fs = std::filesystem;

// Keeps replay files in a folder and limits their number: keep writes a level's last and best run
// and then prunes, while best_of looks a best run up by name. The class holds no state of its own;
// file names and modification times decide what goes. The limit is a preference read and stepped
// here, which callers pass to keep and prune themselves.
int ReplayShelf::kept(const engine::PrefStore& prefs) {
    const int n = prefs.get_int(kept_key, default_kept);
    for (int c : kept_choices)
        if (c == n) return n;
    return default_kept;  // an edited file's value: the default
}

int ReplayShelf::step_kept(engine::PrefStore& prefs, int by) {
    const int now = kept(prefs);
    // kept() returns only values from the list, so the search finds one.
    const auto* at = std::find(std::begin(kept_choices), std::end(kept_choices), now);
    // Signed arithmetic lets a step below the first choice be clamped instead of wrapping: 10
    // stepped down stays 10, and 160 stepped up stays 160.
    const auto i = std::clamp<std::ptrdiff_t>((at - std::begin(kept_choices)) + by, 0,
                                              std::size(kept_choices) - 1);
    prefs.set_int(kept_key, kept_choices[i]);
    prefs.save();
    return kept_choices[i];
}

void ReplayShelf::keep(const std::string& folder, const Replay& run, const std::string& scene,
                       bool best, int bound) {
    std::string error;
    const fs::path dir(folder);
    // A failed save is logged and the work goes on, so the best run and the pruning still get
    // their turn.
    if (!run.save((dir / (scene + ".last" + Replay::extension)).string(), error))
        engine::log_warning(error);
    if (best && !run.save((dir / (scene + ".best" + Replay::extension)).string(), error))
        engine::log_warning(error);
    prune(folder, bound);
}

std::string ReplayShelf::best_of(const std::string& folder, const std::string& scene) {
    if (folder.empty()) return {};
    std::error_code ec;
    const fs::path p = fs::path(folder) / (scene + ".best" + Replay::extension);
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

void ReplayShelf::prune(const std::string& folder, int bound) {
    struct File {
        fs::path path;
        bool best;
        fs::file_time_type time;
    };
    std::vector<File> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Files with another extension are neither counted nor removed.
        if (e.path().extension() != Replay::extension || !e.is_regular_file(ec)) continue;
        files.push_back(
            {e.path(), name.find(".best.") != std::string::npos, e.last_write_time(ec)});
    }
    if (static_cast<int>(files.size()) <= bound) return;
    // Last runs before bests, and the oldest first within each.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        return a.best != b.best ? !a.best : a.time < b.time;
    });
    // With 43 files and a bound of 40, indices 0 to 2 go, the front of the sorted list. A file
    // that cannot be removed does not stop the others.
    for (std::size_t i = 0; i + static_cast<std::size_t>(bound) < files.size(); ++i)
        fs::remove(files[i].path, ec);
}

}  // namespace treadfire::replay
