// SPDX-License-Identifier: MIT
#pragma once
// "bonus_showcase": the first forest level with every pickup kind laid out
// in a row in front of the tank, one as a brick leaves it, and an air strike and a shield lying on
// the tank's start, so they are taken at once. For looking at pickups,
// labels and the air strike with `--scene bonus_showcase`.
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace treadfire {
struct LevelMap;
}

namespace treadfire::sandbox {

void register_bonus_showcase();

// Where the map puts the player's tank ('P'); the origin when nowhere.
glm::vec3 player_start(const LevelMap& map);
// The twelve pickup kinds in a row across `start`, `ahead` units in front
// of it, every other one `stagger` further.
void lay_out_pickups(engine::World& w, glm::vec3 start, float ahead, float stagger);

}  // namespace treadfire::sandbox
