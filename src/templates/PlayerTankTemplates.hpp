// SPDX-License-Identifier: MIT
#pragma once
// The player's two tank models. Each copy holds: on the root a
// TankController, a rigid body, the explosion AudioSource and tag "Player";
// the hull child "body" with the collider (tag "Player"); the turret
// "Turret" with the Cannon; the control canvas "UI_CANVAS_Player" with the
// movement and aiming sticks (tag "Joystick") and the desktop input source;
// the shield "ArrmorSphere"; the pickup collector "BonusTriggers" (a trigger
// volume tagged "BonusTriggers").
#include "engine/core/Template.hpp"

namespace treadfire::content {

// The root is the tank's pivot, this far above the ground (where the level
// spawns tanks); the meshes and colliders hang below it to the ground.
inline constexpr float player_tank_root_height = 0.525f;

// model 0: the basic tank; 1: the upgraded tank (stronger gun, two muzzles).
engine::Template player_tank_template(int model = 0);
engine::Template player_tank_basic();
engine::Template player_tank_upgraded();

}  // namespace treadfire::content
