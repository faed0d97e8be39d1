// SPDX-License-Identifier: MIT
#pragma once
// Where a level's tanks may be: over the ground and inside the border ring.
// It sits on the level's "Arena" object; a tank found outside it has left
// the arena (pushed over the border, or through the ground) and is
// destroyed as if killed, so the level can still end.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"

namespace treadfire {

class ArenaBounds : public engine::Behaviour {
public:
    // World x and z of the middle line of the border ring: a tank whose
    // centre is beyond it is over or past the border.
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // A tank centre below this height has fallen through the ground (its top is y = 0).
    float floor = -1.0f;

    bool contains(glm::vec3 position) const;

    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
