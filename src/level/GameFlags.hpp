// SPDX-License-Identifier: MIT
#pragma once
// The game's own command-line flags: --autoplay, --levels N, --live-menu, --bot-input DEVICE,
// --ads MODE, --stress-scale F, --difficulty D, --level FILE|CODE, --level-link CODE, --players N.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/CommandLine.hpp"
#include "level/Difficulty.hpp"
#include "templates/CommandLineLevel.hpp"

namespace treadfire {

// The devices the bot plays a level with: touches (the default), the game
// pad alone, the keyboard alone, or mouse and keyboard.
enum class BotInput { Touch, Pad, Keys, Mouse };

struct GameFlags {
    bool autoplay = false;   // the bot plays
    int levels = 1;          // headless autoplay: levels to go on for
    bool live_menu = false;  // headless: the menu plays an arena behind it
    // How the ad stand-in answers; unset, only an application key
    // configures a network.
    std::optional<engine::AdMode> ads;
    BotInput bot_input = BotInput::Touch;
    double stress_scale = 1.0;  // the stress arena's load, times its default counts
    // This run's difficulty, over the stored choice (which it leaves alone).
    std::optional<Difficulty> difficulty;
    // --level, or a --level-link that reads: the level to open first.
    std::optional<CommandLineLevel> level;
    // Why a --level-link was refused: one sentence, told as the run starts
    // on its usual first scene.
    std::string level_link_refused;
    int players = 1;        // tanks in the levels: 2 for two players on one screen
    bool bot_weak = false;  // the first player's bot stands in for a weaker person

    // The flags for GameHooks::flags; each one's parser writes into `into`.
    static std::vector<engine::GameFlag> table(const std::shared_ptr<GameFlags>& into);
};

}  // namespace treadfire
