// SPDX-License-Identifier: MIT
// The game binary: the engine's App with the game's scenes and content.
#include "GameRegistry.hpp"
#include "engine/app/App.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    const int code = engine::run_main(argc, argv, treadfire::game_hooks());
#ifdef __EMSCRIPTEN__
    // A running game never gets here (the browser owns its loop), so this is
    // a run that ended before it began: a real exit, so the page hears of it
    // and shows why, where a plain return would leave it waiting.
    emscripten_force_exit(code);
#endif
    return code;
}
