// SPDX-License-Identifier: MIT
#pragma once
// How the game plugs into the engine's App: its scenes, layers and flags,
// set-up and autoplay.
#include <memory>

#include "engine/app/App.hpp"
#include "level/GameFlags.hpp"

namespace treadfire::replay {
class ReplayPlayer;
class ReplayRecorder;
}  // namespace treadfire::replay

namespace treadfire {

// The game's registration (GameHooks::register_game): its layer table, then
// its scenes in build order: 0 "GDPR", 1 "menu", 2-22 "forest_01".."forest_21",
// 23-43 "winter_01".., 44-64 "desert_01".., then the sandbox views.
void register_game();

// `flags` are the values before the command line is read (tests set them here);
// with `replay`, the run plays it; else it records into `recorder` (or one
// of its own), see replay/ReplayInstall.hpp.
engine::GameHooks game_hooks(GameFlags flags = {},
                             std::shared_ptr<replay::ReplayPlayer> replay = nullptr,
                             std::shared_ptr<replay::ReplayRecorder> recorder = nullptr);

}  // namespace treadfire
