// SPDX-License-Identifier: MIT
#pragma once
// The bot as the second player: what it makes of its partner (the first
// player's tank) and how that changes what it sees and means to do. It
// never takes the last bonus its partner is heading for (that bonus drops
// out of its view), covers (an enemy close to its partner that it can hit
// is the one it shoots), and follows when nothing needs it elsewhere.
// Plain values in and out, so a decision can be tested on a made-up
// situation.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "bot/BotIntent.hpp"
#include "bot/BotView.hpp"

namespace treadfire::bot {

struct Partner {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // on the ground plane
};

class PartnerSense {
public:
    // Closer than this to the partner it does not follow.
    static constexpr float follow_distance = 6.0f;
    // A partner driving within this angle of a bonus is heading for it.
    static constexpr float heading_cos = 0.8f;
    // An enemy this near the partner is the one to shoot.
    static constexpr float cover_range = 6.0f;

    // Whether the partner is making for the bonus at `at`.
    static bool heading_for(const Partner& p, glm::vec3 at);
    // The view as the partner's bot should see it: the last bonus left out
    // when the partner heads for it.
    static void see(BotView& view, const std::optional<Partner>& partner);
    // The shot at the enemy nearest the partner within cover_range, when
    // one is in reach and in the clear.
    static void cover(BotIntent& intent, const BotView& view, const std::optional<Partner>& p);
    // Toward the partner along `path` (the grid path to it) when the bot
    // has nothing to shoot at, no target and is further than follow_distance.
    static void follow(BotIntent& intent, const BotView& view, const std::optional<Partner>& p,
                       const std::vector<glm::vec3>& path);
};

}  // namespace treadfire::bot
