// SPDX-License-Identifier: MIT
#pragma once
// The bot with the game pad alone: left stick, right stick, A, Start; the
// first pad plugged in, or one of its own.
#include "bot/BotHands.hpp"
#include "engine/input/Input.hpp"

namespace treadfire::bot {

class PadHands : public BotHands {
public:
    // The pad of `player`: the first pad plugged in, or for the second
    // player the second one (brought along once the first is in).
    explicit PadHands(int player = 0) : player_(player) {}
    void drive(engine::World& w, TankController& tank, glm::vec3 direction) override;
    void stop(engine::World& w) override;
    void fire(engine::World& w, TankController& tank, const BotIntent& intent,
              const LineSight& sight, std::uint64_t frame) override;
    void press_start(engine::World& w) override;
    void resume(engine::World& w) override;

private:
    int pad(engine::World& w);
    void press(engine::World& w, engine::PadButton b);
    void left_stick(engine::World& w, glm::vec3 d);

    int pad_ = -1;
    int player_ = 0;
};

}  // namespace treadfire::bot
