// SPDX-License-Identifier: MIT
#pragma once
// Looks of the small life bar over a damaged enemy tank.
#include "art/Art.hpp"

namespace treadfire::art {

// A quad in the XY plane from x = 0 to 1 and y = -0.5 to 0.5, facing -Z.
MeshPtr life_bar_quad();
// Unlit: the bar reads the same in sun and shade.
MaterialPtr life_bar_back_material();
// 2: most life left (green), 1: yellow, 0: red. `safe`: sky blue, yellow
// and vermillion, which every common colour deficiency tells apart, and a
// pattern besides (plain, dashed, hatched), so no state rests on hue alone.
MaterialPtr life_bar_fill_material(int level, bool safe = false);

}  // namespace treadfire::art
