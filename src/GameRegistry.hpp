#pragma once
// How the game plugs into the engine's App: first scene, set-up, autoplay.
#include "platform/app/App.hpp"

namespace treadfire {

engine::GameHooks game_hooks();

}  // namespace treadfire
