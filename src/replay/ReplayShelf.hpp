// SPDX-License-Identifier: MIT
#pragma once
// The replays kept in the data folder's replays/: the last run of each
// level (LEVEL.last.tfr) and its best won run (LEVEL.best.tfr), the oldest
// files dropped once there are more than the bound the options show.
#include <string>

namespace engine {
class PrefStore;
}

namespace treadfire::replay {

class Replay;

class ReplayShelf {
public:
    static constexpr const char* kept_key = "REPLAYS_KEPT";
    static constexpr int kept_choices[] = {10, 20, 40, 80, 160};
    static constexpr int default_kept = 40;

    // The bound on replay files kept, one of kept_choices.
    static int kept(const engine::PrefStore& prefs);
    // The next choice up (+1) or down (-1), saved.
    static int step_kept(engine::PrefStore& prefs, int by);

    // Keeps a level's run as its last, and as its best when it set a new
    // best time; then prunes. `folder` is the replays folder.
    static void keep(const std::string& folder, const Replay& run, const std::string& scene,
                     bool best, int bound);
    // The best run of a level, when one is kept ("" otherwise).
    static std::string best_of(const std::string& folder, const std::string& scene);
    // Drops the oldest replays beyond `bound`; a level's best goes last.
    static void prune(const std::string& folder, int bound);
};

}  // namespace treadfire::replay
