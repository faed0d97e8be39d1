// SPDX-License-Identifier: MIT
#pragma once
// The bot with mouse and keyboard: it drives as by the keyboard alone, the
// cursor aims, a click fires and starts.
#include "bot/KeyHands.hpp"

namespace treadfire::bot {

class MouseHands : public KeyHands {
public:
    void fire(engine::World& w, TankController& tank, const BotIntent& intent,
              const LineSight& sight, std::uint64_t frame) override;
    void press_start(engine::World& w) override;
};

}  // namespace treadfire::bot
