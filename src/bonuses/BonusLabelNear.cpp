// SPDX-License-Identifier: MIT
#include "bonuses/BonusLabelNear.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// Switches a pickup's label on and off by the ground distance to the player's tank. Each late
// frame tests the cached tank reference through shows, which ignores height and compares squares:
// with range 2.2 the limit is 4.84, so offsets 1 and 2 (sum 5) hide the label.
bool BonusLabelNear::shows(glm::vec3 pickup, glm::vec3 tank, float range) {
    const glm::vec2 d(pickup.x - tank.x, pickup.z - tank.z);
    return glm::dot(d, d) <= range * range;
}

void BonusLabelNear::on_late_frame() {
    engine::TextMesh* text = label.get();
    if (!text) return;
    // The tank is replaced by an upgrade or a respawn: look again when gone.
    if (!tank_ && time().frame_count % 20 == 0)
        tank_ = world().find_object_of_type<TankController>();
    // With no tank found the label is hidden, until a search on a later multiple of 20 frames
    // succeeds.
    const TankController* tank = tank_.get();
    const bool near = tank && shows(transform().position(), tank->transform().position(), range);
    if (text->enabled() != near) text->set_enabled(near);
}

void BonusLabelNear::inspect(engine::Inspector& in) {
    in.field("range", range);
}

}  // namespace treadfire
