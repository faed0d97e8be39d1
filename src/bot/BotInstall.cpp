// SPDX-License-Identifier: MIT
#include "bot/BotInstall.hpp"

#include <cstdio>
#include <memory>

#include "bot/AutoPlayer.hpp"

namespace treadfire::bot {

// Wraps the hooks already set rather than replacing them: each is copied and called first. The
// three lambdas share one holder, which stays empty until setup runs with autoplay on; until then
// the frame hooks only pass through.
void install(engine::GameHooks& hooks, std::shared_ptr<const GameFlags> flags, bool print_results) {
    auto bot = std::make_shared<std::unique_ptr<AutoPlayer>>();
    auto setup = hooks.setup;
    auto before = hooks.before_frame;
    auto after = hooks.after_frame;
    hooks.setup = [setup, bot, flags, print_results](engine::World& w, const engine::Options& o) {
        if (setup) setup(w, o);
        if (!flags->autoplay) return;
        AutoPlayer::Config c;
        // A headless run always has a limit, so 0 becomes 1; with a window, 0 means play on
        // without end.
        c.levels = o.headless ? std::max(1, flags->levels) : 0;
        c.seed = o.seed;
        c.input = flags->bot_input;
        *bot = std::make_unique<AutoPlayer>(c);
        if (print_results)
            (*bot)->on_level_end = [](const LevelResult& r) {
                std::printf("%s\n", format_result(r).c_str());
                std::fflush(stdout);
            };
    };
    hooks.before_frame = [before, bot](engine::World& w) {
        if (before) before(w);
        if (*bot) (*bot)->before_frame(w);
    };
    hooks.after_frame = [after, bot](engine::World& w) {
        bool go_on = after ? after(w) : true;
        // The bot's turn comes even when the earlier hook asked to stop; either one can end the
        // run.
        if (*bot && !(*bot)->after_frame(w)) go_on = false;
        return go_on;
    };
}

}  // namespace treadfire::bot
