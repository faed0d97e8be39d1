// SPDX-License-Identifier: MIT
#pragma once
// The bot with the keyboard alone: drive keys, turret keys, the fire key,
// Enter, the pause key.
#include "bot/BotHands.hpp"
#include "bot/HeldKeys.hpp"

namespace treadfire::bot {

class KeyHands : public BotHands {
public:
    // The keys of `player`: the first's (W A S D, Q E, Space) or the
    // second's on the keyboard's other half (arrows, Delete and Page Down,
    // Enter).
    explicit KeyHands(int player = 0);
    void drive(engine::World& w, TankController& tank, glm::vec3 direction) override;
    void stop(engine::World& w) override;
    void fire(engine::World& w, TankController& tank, const BotIntent& intent,
              const LineSight& sight, std::uint64_t frame) override;
    void press_start(engine::World& w) override;

protected:
    HeldKeys keys_;
    engine::Key turret_left_, turret_right_, fire_;
};

}  // namespace treadfire::bot
