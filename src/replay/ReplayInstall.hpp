// SPDX-License-Identifier: MIT
#pragma once
// Puts recording and playing into the game's hooks. Every run records; a run
// started with --replay plays the replay instead (and records nothing).
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"

namespace engine {
class World;
}

namespace treadfire::replay {

class ReplayPlayer;
class ReplayRecorder;

// Wraps the hooks (after the bot's, so its input is what gets recorded).
// `player` set: the run plays it. `recorder` (optional) is the one the run
// records into, for tests and the bug report.
void install(engine::GameHooks& hooks, std::shared_ptr<ReplayPlayer> player,
             std::shared_ptr<ReplayRecorder> recorder = nullptr);

// main(): takes "--replay FILE" out of the arguments, reads the file and
// puts in its place the flags that start the recorded run (seed, scene,
// screen size). False with "file:offset: reason" (or what was wrong with the
// flag) in `error`; true and no player when there was no such flag.
bool take_replay_flag(std::vector<std::string>& args, std::shared_ptr<ReplayPlayer>& player,
                      std::string& error);

// The player's data folder, where prefs.txt is; empty when the run saves
// nothing (a replay, a second copy).
std::string data_folder(const engine::World& world);
// Where a world's run keeps its replays: replays/ in the player's data
// folder; empty when the run saves nothing (a replay, a second copy).
std::string replay_folder(const engine::World& world);

}  // namespace treadfire::replay
