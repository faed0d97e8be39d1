// SPDX-License-Identifier: MIT
#pragma once
// What the bot means to do this frame, whatever device carries it out.
#include <optional>

#include <glm/glm.hpp>

namespace treadfire::bot {

struct BotIntent {
    // Where to drive, on the ground plane; near zero: stand still.
    glm::vec3 move{0.0f};
    // What to fire at: where the enemy will be, or a brick, barrel or crate.
    struct Shot {
        glm::vec3 at{0.0f};
        // At an enemy: only through a clear line. A brick or barrel is meant
        // to be what the shell meets.
        bool needs_clear_line = true;
    };
    std::optional<Shot> shot;
    // The target, when there is one: a turret that turns over time faces it
    // while there is nothing to fire at.
    std::optional<glm::vec3> ready;
};

}  // namespace treadfire::bot
