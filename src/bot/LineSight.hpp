// SPDX-License-Identifier: MIT
#pragma once
// Lines across the arena at shell height, as the bot's decisions ask about
// them: whether a shot gets through, and what it would meet first. Asked on
// demand rather than read into the situation, since a path search asks about
// thousands of lines and only some of them matter.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"

namespace treadfire::bot {

// The first obstacle on a line: which it is, where it stands, how far off.
struct LineHit {
    engine::ObjectId id;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    bool explosive = false;  // a barrel
};

class LineSight {
public:
    virtual ~LineSight() = default;
    // No obstacle on the way from a to b, nor on the two lines `half_width`
    // to either side (none when it is 0).
    virtual bool clear_line(glm::vec3 a, glm::vec3 b, float half_width) const = 0;
    // The first obstacle a shell from a toward b would meet, a little past b too.
    virtual std::optional<LineHit> first_hit(glm::vec3 a, glm::vec3 b) const = 0;
};

}  // namespace treadfire::bot
