// SPDX-License-Identifier: MIT
#pragma once
// The rules of a level for two players, on the level manager's object when
// two play: the second tank beside the first at the start; a destroyed
// tank comes back at the start after respawn_seconds while the other
// lives, and the level is lost when both are down at once; the rewarded
// respawn brings both back. The quota and the enemies are shared as they
// are.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class World;
}

namespace treadfire {

class Gameplay;
class TankController;

class CoopPlay : public GameBehaviour {
public:
    static constexpr int players = 2;
    static constexpr float respawn_seconds = 5.0f;
    // The second tank starts this far to the side of the first.
    static constexpr float beside = 1.4f;

    engine::Template tank;  // what each player drives
    glm::vec3 start{0.0f};  // the level's start (ground point)
    float height = 0.0f;    // the tank root's height over the ground
    engine::Ref<Gameplay> gameplay;

    // The level's, when two play in it.
    static CoopPlay* of(engine::World& w);

    // Spawns and seats the player's tank at the start (a fresh life).
    TankController* spawn(int player);
    // A player's tank was destroyed: back later, or the level is lost.
    void tank_lost(int player);
    // Both tanks, fresh, at the start (the rewarded respawn).
    void respawn_all();
    // The player's tank while it lives (an upgrade's too), else null.
    TankController* tank_of(int player) const;
    // Seconds until the player comes back; 0 while they play.
    float waiting(int player) const { return wait_[static_cast<std::size_t>(player)]; }

    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    glm::vec3 place(int player) const;
    std::array<float, players> wait_{};
};

}  // namespace treadfire
