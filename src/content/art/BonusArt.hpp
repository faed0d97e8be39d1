// SPDX-License-Identifier: MIT
#pragma once
// Looks of the bonus pickups, the bonus shells and the air strike.
#include <glm/glm.hpp>

#include "content/art/Art.hpp"

namespace treadfire::art {

// Display colour of a pickup kind (0..11; others grey); labels use it too.
glm::vec4 bonus_color(int kind);
// A pickup token about 0.5 across, centred on its origin: a coloured cube
// with a light band round it, reading the same from any spin.
MeshPtr bonus_mesh(int kind);
// Slightly glowing, so pickups stand out on every ground.
MaterialPtr bonus_material();
// The bomber: a small low-poly plane along +Z, about 2 long.
MeshPtr bomber_mesh();
// The bomber's spinning propeller: a disc 0.84 across in the XY plane,
// facing +Z, with polar UVs (u round the disc, v out from the hub), and its
// see-through look of two blurred blades across u, so shifting the texture
// offset turns the blades.
MeshPtr propeller_mesh();
MaterialPtr propeller_material();
// A falling bomb along -Y, about 0.5 long.
MeshPtr air_bomb_mesh();
MaterialPtr air_strike_material();

}  // namespace treadfire::art
