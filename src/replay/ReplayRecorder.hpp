// SPDX-License-Identifier: MIT
#pragma once
// Records the run it is given, always: what it starts from (seed, screen,
// preferences, the maps of the levels played) and each frame's time, screen
// size and the input Input received, with a state check every second of
// play and the levels' result lines. The frames are kept as they come; the
// file is written only when asked (a level's end, the run's end, a report).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "replay/LevelOutcome.hpp"
#include "replay/Replay.hpp"

namespace engine {
class World;
}

namespace treadfire::replay {

class ReplayRecorder {
public:
    // A run that must not record (the benchmark measures the frame without it).
    void switch_off() { off_ = true; }
    // Once the game's set-up has run (the preferences are what the run reads).
    void begin(engine::World& world, std::uint64_t seed, bool bot_at_wheel);
    // Before and after what runs between frames (the bot).
    void before_between(engine::World& world);
    void before_frame(engine::World& world);
    void frame_time(double dt) { dt_ = dt; }
    void after_frame(engine::World& world);
    // A check of the state now, for the end of the run or a report.
    void check_now(engine::World& world);

    bool recording() const { return started_; }
    const Replay& replay() const { return replay_; }
    // The result line of a level that ended in the last frame, once.
    std::optional<std::string> take_result() { return std::exchange(result_, std::nullopt); }

private:
    void note_map(engine::World& world);

    Replay replay_;
    LevelOutcome outcome_;
    bool started_ = false, off_ = false;
    double dt_ = 0.0;
    glm::ivec2 size_{0};
    bool joins_waiting_ = false, joined_ = false;
    std::uint64_t scene_generation_ = ~0ull;
    double next_check_ = 1.0;
    std::optional<std::string> result_;
};

}  // namespace treadfire::replay
