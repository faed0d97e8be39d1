// SPDX-License-Identifier: MIT
#include "bot/BotInstall.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bot/AutoPlayer.hpp"
#include "engine/core/World.hpp"
#include "level/BotAtWheel.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire::bot {

namespace {

// Whether the level just won goes on to another level: the last one goes
// back to the menu, where a bot with levels left would wait for ever.
bool goes_on_to_a_level(engine::World& w) {
    // Without a manager, or with a next scene the game does not know, the answer is false as well.
    auto* manager = w.find_object_of_type<LEVEL_MANAGER>();
    if (!manager) return false;
    const std::string& next = manager->Cname_next_level;
    return next != "menu" && next != "GDPR" && w.scenes().find(next);
}

}  // namespace

// Wraps the three hooks, calling whatever was installed before first in each. The bots live in
// slots shared by the new hooks: setup fills them later, and the others must see the same ones.
void install(engine::GameHooks& hooks, std::shared_ptr<const GameFlags> flags, bool print_results) {
    auto bot = std::make_shared<std::unique_ptr<AutoPlayer>>();
    // The second player's bot, with two players.
    auto partner = std::make_shared<std::unique_ptr<AutoPlayer>>();
    auto limit = std::make_shared<int>(0);  // the levels to play; 0: no limit
    auto no_next_level = std::make_shared<bool>(false);
    // Copied before the fields are overwritten, so that the new hooks can still call the old ones.
    auto setup = hooks.setup;
    auto before = hooks.before_frame;
    auto after = hooks.after_frame;
    hooks.setup = [setup, bot, partner, flags, limit, print_results](engine::World& w,
                                                                     const engine::Options& o) {
        if (setup) setup(w, o);
        if (!flags->autoplay) return;
        // Added only when missing, so a setup that runs again on the same world does not add a
        // second one.
        if (!w.system<BotAtWheel>()) w.add_system<BotAtWheel>();
        AutoPlayer::Config c;
        // A headless run always has an end: a `levels` of 0 still plays one. With a window there
        // is no limit.
        c.levels = o.headless ? std::max(1, flags->levels) : 0;
        *limit = c.levels;
        c.seed = o.seed;
        c.input = flags->bot_input;
        c.weak = flags->bot_weak;
        *bot = std::make_unique<AutoPlayer>(c);
        // The partner shares the first bot's seed, level count and device, but is never the weak
        // one.
        if (flags->players == 2) {
            AutoPlayer::Config second = c;
            second.player = 1;
            second.weak = false;
            *partner = std::make_unique<AutoPlayer>(second);
        }
        if (print_results)
            (*bot)->on_level_end = [](const LevelResult& r) {
                std::printf("%s\n", format_result(r).c_str());
                std::fflush(stdout);
            };
    };
    hooks.before_frame = [before, bot, partner, limit, no_next_level, print_results,
                          flags](engine::World& w) {
        if (before) before(w);
        // PLAY WITH THE BOT: the second player is the bot, by the keyboard's
        // other half, for as long as the choice holds.
        const GameSettings& s = game_settings();
        // The choice is read every frame, so the partner comes and goes as it changes. It must let
        // go of its input before it is destroyed.
        if (!flags->autoplay) {
            const bool wanted = s.players == 2 && s.partner_bot;
            if (wanted && !*partner) {
                AutoPlayer::Config c;
                c.levels = 0;
                c.input = BotInput::Keys;
                c.player = 1;
                *partner = std::make_unique<AutoPlayer>(c);
            } else if (!wanted && *partner) {
                (*partner)->let_go(w);
                partner->reset();
            }
            if (*partner) (*partner)->before_frame(w);
        }
        if (!*bot) return;
        // Counted before the bot moves: one result more afterwards means that a level ended in
        // this very frame.
        const std::size_t played = (*bot)->results().size();
        (*bot)->before_frame(w);
        if (*partner) (*partner)->before_frame(w);
        const auto& results = (*bot)->results();
        // Only a fresh win, short of the limit and with no level to follow, gets past this. With a
        // limit of 5, winning the third and last level does. With no limit the size test is always
        // true, so a windowed run is not ended here.
        if (results.size() == played || !results.back().won ||
            static_cast<int>(results.size()) >= *limit || goes_on_to_a_level(w))
            return;
        *no_next_level = true;
        if (print_results) {
            std::printf("%s is the last level: the run ends after %zu of %d levels\n",
                        results.back().scene.c_str(), results.size(), *limit);
            std::fflush(stdout);
        }
    };
    // Returns whether the game goes on. Both bots get their turn even when the earlier hook has
    // said stop, and the partner's answer is ignored: only the first bot's can end the run.
    hooks.after_frame = [after, bot, partner, no_next_level](engine::World& w) {
        bool go_on = after ? after(w) : true;
        if (*partner) (*partner)->after_frame(w);
        if (*bot && !(*bot)->after_frame(w)) go_on = false;
        return go_on && !*no_next_level;
    };
}

}  // namespace treadfire::bot
