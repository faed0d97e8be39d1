// SPDX-License-Identifier: MIT
#pragma once
// Which way a tank steps out of one enemy shell's way. The bot adds up the
// steps for every shell it sees and drives along the sum.
#include <glm/glm.hpp>

namespace treadfire::bot {

struct ShellSeen {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    // A mortar shell still up in the air: it comes down where it was aimed,
    // not along its path on the ground.
    bool falling = false;
};

// The step away from `shell` for a tank at `tank`, longer the nearer and
// sooner the hit; zero for a shell that will miss. `gravity` is the world's
// pull (negative y).
glm::vec3 shell_dodge(glm::vec3 tank, const ShellSeen& shell, float gravity);

}  // namespace treadfire::bot
