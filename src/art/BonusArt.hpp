// SPDX-License-Identifier: MIT
#pragma once
// Looks of the bonus pickups, the bonus shells and the air strike.
#include <vector>

#include <glm/glm.hpp>

#include "art/Art.hpp"

namespace treadfire::art {

// Display colour of a pickup kind (0..11; others grey); labels use it too.
// `safe`: the colour-blind-safe set, where no two kinds that matter in a
// fight (life against air strike, energy against bullets) differ only in
// red against green; every kind keeps its symbol either way.
glm::vec4 bonus_color(int kind, bool safe = false);
// A pickup token 0.6 across, centred on its origin: a cube of the kind's
// colour with the kind's symbol on every face (submesh 1), upright on
// whichever face the spin about Z turns up.
MeshPtr bonus_mesh(int kind, bool safe = false);
// The cube's look and the symbol's, for bonus_mesh's two submeshes.
std::vector<MaterialPtr> bonus_materials(int kind, bool safe = false);
// The kind's symbol: white with a dark outline on a field of its colour
// (shield, heart, arrows, clock, plane, shells, star ...).
TexturePtr bonus_icon(int kind, bool safe = false);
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
