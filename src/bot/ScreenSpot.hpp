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
std::optional<glm::vec2> screen_spot(engine::World& w, glm::vec3 pos, glm::vec3 aim);

}  // namespace treadfire::bot
