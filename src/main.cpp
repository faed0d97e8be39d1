// SPDX-License-Identifier: MIT
// The game binary: the engine's App with the game's scenes and content.
#include "GameRegistry.hpp"
#include "engine/app/App.hpp"

int main(int argc, char** argv) {
    return engine::run_main(argc, argv, treadfire::game_hooks());
}
