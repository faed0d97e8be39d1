// SPDX-License-Identifier: MIT
#pragma once
// Watches a level from outside, as the bot does, and says how it ended in
// the bot's words ("forest_01 won 25.7 s kills 9 shots 72"): the time runs
// from the start button to the end, the level is won or lost once its panel
// shows. A recording keeps these lines and a replay must reach the same.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace treadfire::replay {

class LevelOutcome {
public:
    void before_frame(engine::World& world);
    void after_frame(engine::World& world);
    // The line of a level that ended in the last frame, once.
    std::optional<std::string> take_line();

private:
    std::uint64_t level_ = 0;  // the scene load the level came with
    bool watching_ = false, playing_ = false, over_ = false, told_ = false;
    double start_ = 0.0, seconds_ = 0.0;
    int kills_ = 0, shots_ = 0;
    std::optional<std::string> line_;
};

}  // namespace treadfire::replay
