#pragma once
// Hooks the autoplay bot into the game's App hooks. With --autoplay the bot
// plays (in the window as an attract mode; headless it prints one line per
// level and stops after --levels levels or the first loss); otherwise the
// hooks are left as they were.
#include "platform/app/App.hpp"

namespace treadfire::bot {

void install(engine::GameHooks& hooks);

}  // namespace treadfire::bot
