// SPDX-License-Identifier: MIT
#pragma once
// Plays a replay into a fresh run: the run starts from the recorded seed,
// screen, preferences (a copy in memory, so nothing the player has saved
// changes) and maps, the devices are muted, and each frame gets its
// recorded time, size and input. After each frame it compares the state
// with the recorded checks and results; the first difference ends the check
// with the frame and what differed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "replay/LevelOutcome.hpp"
#include "replay/Replay.hpp"

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace treadfire::replay {

class ReplayPlayer {
public:
    explicit ReplayPlayer(std::shared_ptr<const Replay> replay);
    ~ReplayPlayer();

    // Before the game's set-up runs: the preferences, screen and maps it
    // reads; after it, what the set-up decided for the recorded run.
    void setup_before(engine::World& world);
    void setup_after(engine::World& world);
    void before_frame(engine::World& world);
    double frame_time(double dt) const;
    // False once the replay has run out (or, when it ends at the first
    // difference, parted from the recording).
    bool after_frame(engine::World& world);

    // Printing the result lines and the verdict (headless runs).
    void set_verbose(bool on) { verbose_ = on; }
    // Only to be watched in the viewer (a window's --replay, --watch): the
    // run's own world does not play it.
    void set_watching(bool on) { watching_ = on; }
    bool watching() const { return watching_; }
    // Stop at the first difference rather than play on.
    void set_stop_on_difference(bool on) { stop_on_difference_ = on; }

    const Replay& replay() const { return *replay_; }
    const std::shared_ptr<const Replay>& shared_replay() const { return replay_; }
    std::uint64_t frame() const { return next_; }
    bool finished() const { return next_ >= replay_->frames.size(); }
    // The first difference, once met: its frame and what differed.
    const std::optional<std::string>& difference() const { return difference_; }
    std::uint64_t difference_frame() const { return difference_frame_; }
    bool another_build() const { return replay_->build != Replay::this_build(); }
    // 0 when every check and result matched; 1 when the state parted.
    int exit_code() const { return difference_ ? 1 : 0; }

private:
    void differ(std::uint64_t frame, std::string what);

    std::shared_ptr<const Replay> replay_;
    std::unique_ptr<engine::PrefStore> prefs_;
    LevelOutcome outcome_;
    std::uint64_t next_ = 0;  // the frame to give next (0-based)
    std::size_t check_ = 0, result_ = 0;
    std::uint64_t last_good_ = 0;  // the frame of the last check that agreed
    bool verbose_ = false, stop_on_difference_ = true, watching_ = false;
    std::optional<std::string> difference_;
    std::uint64_t difference_frame_ = 0;
};

}  // namespace treadfire::replay
