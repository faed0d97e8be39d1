// SPDX-License-Identifier: MIT
#pragma once
// Present in a world the autoplay bot plays: what is there only to teach a
// person (the first-level hints) stays out, so the bot's runs are the same
// with or without it. The bot's set-up adds it; nothing else reads or runs it.
#include "engine/core/Subsystem.hpp"

namespace treadfire {

class BotAtWheel : public engine::Subsystem {};

}  // namespace treadfire
