// SPDX-License-Identifier: MIT
#include "bonuses/PickupLift.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/Transform.hpp"

namespace treadfire {

// Writes world positions of the direct children, so the parent's rotation cannot turn the lift;
// the object itself stays where it is.
void PickupLift::on_create() {
    for (engine::Transform* child : transform().children())
        child->set_position(child->position() + glm::vec3(0.0f, height, 0.0f));
}

void PickupLift::inspect(engine::Inspector& in) {
    in.field("height", height);
}

}  // namespace treadfire
