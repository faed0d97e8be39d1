// SPDX-License-Identifier: MIT
#pragma once
// The bot with the keyboard alone: drive keys, turret keys, the fire key,
// Enter, the pause key.
#include "bot/BotHands.hpp"
#include "bot/HeldKeys.hpp"

namespace treadfire::bot {

class KeyHands : public BotHands {
public:
    void drive(engine::World& w, TankController& tank, glm::vec3 direction) override;
    void stop(engine::World& w) override;
    void fire(engine::World& w, TankController& tank, const BotIntent& intent,
              const LineSight& sight, std::uint64_t frame) override;
    void press_start(engine::World& w) override;

protected:
    HeldKeys keys_;
};

}  // namespace treadfire::bot
