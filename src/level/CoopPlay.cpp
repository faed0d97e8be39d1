// SPDX-License-Identifier: MIT
#include "level/CoopPlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/PlayerSeat.hpp"
#include "player/TankController.hpp"

namespace treadfire {

CoopPlay* CoopPlay::of(engine::World& w) {
    return w.find_object_of_type<CoopPlay>();
}

// The first player gets the exact start. For the second, a start at x = 10 tries 11.4, then 8.6,
// then both z sides, and falls back to 11.4 if all are blocked.
glm::vec3 CoopPlay::place(int player) const {
    const glm::vec3 at(start.x, height, start.z);
    if (player == 0) return at;
    // Beside the first, on whichever side is clear of walls and scenery.
    const std::uint32_t solid = engine::Physics::default_raycast_layers &
                                ~((1u << GameLayers::Player) | (1u << GameLayers::PlayerBullet) |
                                  (1u << GameLayers::Bonus));
    // Tanks, player bullets and bonuses are left out of the mask, so they do not make a side count
    // as blocked.
    for (glm::vec3 side : {glm::vec3(beside, 0, 0), glm::vec3(-beside, 0, 0),
                           glm::vec3(0, 0, -beside), glm::vec3(0, 0, beside)})
        if (engine::Physics::overlap_sphere(at + side, 0.6f, solid).empty()) return at + side;
    return at + glm::vec3(beside, 0, 0);
}

// Resets the player's stored life, armour and status, then creates and seats the tank. Without a
// template it returns null and leaves that state alone.
TankController* CoopPlay::spawn(int player) {
    if (!tank) return nullptr;
    PlayerState& ps = player_state(player);
    ps.ALL_LIFE_BAR = kFullBar;
    ps.ALL_ARMOR_BAR = 0.0f;
    ps.IsArmorTank = false;
    ps.Current_status_tank = 0;
    engine::GameObject& root = world().spawn(tank, place(player));
    seat_player(root, player, players);
    auto* t = root.get_component<TankController>();
    // Clears a countdown still running, which would otherwise spawn a second tank for this player
    // in on_frame().
    wait_[static_cast<std::size_t>(player)] = 0.0f;
    if (auto* look = world().find_object_of_type<LooK_AT_PLAYER>()) {
        if (player == 0)
            look->Player = &root;
        else
            look->Partner = &root;
    }
    return t;
}

TankController* CoopPlay::tank_of(int player) const {
    // The alive() test passes over a destroyed tank that is still in the world.
    for (TankController* t : world().find_objects_of_type<TankController>())
        if (t->player == player && t->alive()) return t;
    return nullptr;
}

// Expects player 0 or 1, as the partner is found by 1 - player. A partner waiting to return has no
// living tank and so counts as down.
void CoopPlay::tank_lost(int player) {
    const int other = 1 - player;
    if (!tank_of(other)) {
        // Both down at once: the level is lost, and nobody comes back.
        wait_ = {};
        if (Gameplay* g = gameplay.get()) g->SetGameOver(false, 1.5f);
        return;
    }
    wait_[static_cast<std::size_t>(player)] = respawn_seconds;
}

void CoopPlay::respawn_all() {
    // A tank that still lives is kept as it is, with its current life and place.
    for (int p = 0; p < players; ++p)
        if (!tank_of(p)) spawn(p);
}

void CoopPlay::on_frame() {
    Gameplay* g = gameplay.get();
    // Countdowns stand still while the level is not being played.
    if (!g || !g->isPlaying()) return;
    for (int p = 0; p < players; ++p) {
        float& w = wait_[static_cast<std::size_t>(p)];
        // Zero means nobody is waiting, so only a count that crosses zero in this frame spawns a
        // tank.
        if (w <= 0.0f) continue;
        w -= time().delta_time;
        if (w <= 0.0f) spawn(p);
    }
}

void CoopPlay::inspect(engine::Inspector& in) {
    in.field("wait_P1", wait_[0]);
    in.field("wait_P2", wait_[1]);
}

}  // namespace treadfire
