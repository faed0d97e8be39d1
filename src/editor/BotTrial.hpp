// SPDX-License-Identifier: MIT
#pragma once
// "Let the bot try": the autoplay bot plays the level being made in a world
// of its own (engine::BackdropWorld), many frames to each of the editor's,
// so the player sees the battle run fast behind the editor and gets the
// verdict in seconds. It plays on a scratch copy of the player's store and
// keeps no records.
#include <cstdint>
#include <memory>
#include <optional>

#include "bot/AutoPlayer.hpp"
#include "templates/LevelMap.hpp"

namespace engine {
class BackdropWorld;
class World;
}  // namespace engine

namespace treadfire::editor {

class BotTrial {
public:
    // The bot's frames, and how many it plays to one frame of the editor.
    static constexpr double frame_seconds = 1.0 / 60.0;
    static constexpr int frames_per_step = 40;
    // Simulated seconds before the bot gives the level up as lost.
    static constexpr double give_up_seconds = 600.0;

    BotTrial(engine::World& host, LevelMap map, std::uint64_t seed);
    ~BotTrial();

    // Plays up to `frames` frames; stops at the end of the level.
    void step(int frames = frames_per_step);
    bool done() const { return result_.has_value(); }
    const std::optional<bot::LevelResult>& result() const { return result_; }
    // Simulated seconds played so far.
    double seconds() const { return frames_ * frame_seconds; }

private:
    std::unique_ptr<engine::BackdropWorld> world_;
    std::unique_ptr<bot::AutoPlayer> bot_;
    std::optional<bot::LevelResult> result_;
    std::int64_t frames_ = 0;
};

}  // namespace treadfire::editor
