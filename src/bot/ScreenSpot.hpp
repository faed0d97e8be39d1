// SPDX-License-Identifier: MIT
#pragma once
// Where on the screen a tap or the cursor aims the turret.
#include <optional>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace treadfire::bot {

// A point of the screen on the line from the tank at `pos` through `aim`
// that a tap or click reaches (on the screen, off the buttons): the aim
// itself when it can be, else one nearer or further along the same line.
// With `half` 0 or 1 the point must lie on the left or right half of the
// screen (a player's half when two share it).
std::optional<glm::vec2> screen_spot(engine::World& w, glm::vec3 pos, glm::vec3 aim, int half = -1);

}  // namespace treadfire::bot
