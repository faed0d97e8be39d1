#pragma once
// The game's own command-line flags: --autoplay, --levels N, --ads MODE.
#include <memory>
#include <vector>

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/CommandLine.hpp"

namespace treadfire {

struct GameFlags {
    bool autoplay = false;                       // the bot plays
    int levels = 1;                              // headless autoplay: levels to go on for
    engine::AdMode ads = engine::AdMode::Ready;  // how the ad stand-in answers

    // The flags for GameHooks::flags; each one's parser writes into `into`.
    static std::vector<engine::GameFlag> table(const std::shared_ptr<GameFlags>& into);
};

}  // namespace treadfire
