// SPDX-License-Identifier: MIT
#pragma once
// Hooks the autoplay bot into the game's App hooks. With --autoplay the bot
// plays (in the window as an attract mode; headless it prints one line per
// level and stops after --levels levels, the first loss, or the last level,
// which it says in a line of its own); otherwise the hooks are left as they
// were.
#include <memory>

#include "engine/app/App.hpp"
#include "level/GameFlags.hpp"

namespace treadfire::bot {

// `flags` are read at set-up, once the command line has filled them. A bot
// that plays where no one reads its results (the menu's arena) passes
// `print_results` false.
void install(engine::GameHooks& hooks, std::shared_ptr<const GameFlags> flags,
             bool print_results = true);

}  // namespace treadfire::bot
