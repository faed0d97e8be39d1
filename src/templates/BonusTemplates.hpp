// SPDX-License-Identifier: MIT
#pragma once
// Templates of the bonus system: the twelve pickups with their floating
// labels, the bonus-shell burst, the air-strike bomber and its bomb, and
// the crates (closed in the arena, or dropped from above).
#include <vector>

#include "engine/core/Template.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace treadfire::content {

// Pickup of a kind (a BonusKind number), named "Bonus_<kind>": a
// trigger box on layer "Bonus", the pickup sound, the spinning token BoxR
// and the label TextBonus.
engine::Template bonus_pickup_template(int kind);
// The same pickup (child "Bonus_<kind>") on a holder that lifts it
// lifted_pickup_height straight up from where it is spawned, whatever the
// holder's rotation (bricks turn theirs to lie flat).
inline constexpr float lifted_pickup_height = 0.4f;
engine::Template lifted_bonus_pickup_template(int kind);
// The pickups a crumbling brick may leave (the ones with an effect), lifted.
std::vector<engine::Template> brick_bonus_list();
// The six pickups of a crate: energy, shield, speed, shells, stop time, air strike.
std::vector<engine::Template> crate_bonus_list();

// Eight bonus shells fanning out level from the spawn point, hurting enemies.
engine::Template bonus_bullets_template();
// The bomber (AirStrike) and its bomb (AirBomb, power 2).
engine::Template air_strike_template();
engine::Template air_bomb_template();

// The arena crate ("BonusBox") with its behaviour: opened by the player's shells.
engine::Template bonus_box_template();
// A crate that falls from where it is spawned (the periodic drop).
engine::Template dropped_box_template();

}  // namespace treadfire::content
