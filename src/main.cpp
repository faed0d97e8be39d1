// SPDX-License-Identifier: MIT
// The game binary: the engine's App with the game's scenes and content.
#include <cstdio>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "engine/app/App.hpp"
#include "replay/ReplayInstall.hpp"
#include "replay/ReplayPlayer.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    // A replay decides the run's seed, first scene and screen, so it is read
    // before the command line is.
    std::vector<std::string> args(argv, argv + argc);
    std::shared_ptr<treadfire::replay::ReplayPlayer> replay;
    std::string error;
    if (!treadfire::replay::take_replay_flag(args, replay, error)) {
        std::fprintf(stderr, "treadfire: %s\n", error.c_str());
        return 2;
    }
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    int code = engine::run_main(static_cast<int>(argp.size()), argp.data(),
                                treadfire::game_hooks({}, replay));
    if (code == 0 && replay) code = replay->exit_code();
#ifdef __EMSCRIPTEN__
    // A running game never gets here (the browser owns its loop), so this is
    // a run that ended before it began: a real exit, so the page hears of it
    // and shows why, where a plain return would leave it waiting.
    emscripten_force_exit(code);
#endif
    return code;
}
