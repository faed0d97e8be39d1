// SPDX-License-Identifier: MIT
#pragma once
// The level choice's players buttons, on each location's card: TWO PLAYERS
// turns the levels chosen next into levels for two (and back), and, while
// two play, PLAY WITH THE BOT makes the second player the bot. Both are
// the session's (GameSettings::players, partner_bot), not saved: a new
// start plays alone. Each button is lit while its choice is on.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace treadfire {

class PlayersChoice : public engine::Behaviour {
public:
    engine::Ref<engine::Button> twoPlayers;
    engine::Ref<engine::Button> withBot;

    // Builds the two buttons on `card` (below the level grid, at its left).
    static PlayersChoice& add_to(engine::GameObject& card);

    void on_late_frame() override;
};

}  // namespace treadfire
