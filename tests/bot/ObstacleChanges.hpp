// SPDX-License-Identifier: MIT
#pragma once
// The changes the bot's tests make to a world of bricks between two looks
// at it, as a level's shells and pushes make them.
#include <vector>

#include "engine/core/Random.hpp"
#include "level/GameLayers.hpp"
#include "platform/physics/PhysicsSandbox.hpp"

namespace treadfire::bot::testing {

// One of: a brick of `boxes` destroyed, a new one (`add_brick(at)`), a brick
// moved, its collider switched off or on, or moved between Scenery and Debris.
template <class AddBrick>
void change_a_brick(sandbox::Sandbox& s, engine::Random& r,
                    const std::vector<engine::Ref<engine::GameObject>>& boxes,
                    AddBrick&& add_brick) {
    engine::GameObject* b =
        boxes[static_cast<std::size_t>(r.range(0, static_cast<int>(boxes.size())))].get();
    switch (r.range(0, 5)) {
        case 0:
            if (b) s.world.destroy(b);
            break;
        case 1:
            add_brick(glm::vec3{r.range(-7.0f, 7.0f), 0.45f, r.range(-7.0f, 7.0f)});
            break;
        case 2:
            if (b) b->transform().set_position({r.range(-7.0f, 7.0f), 0.45f, r.range(-7.0f, 7.0f)});
            break;
        case 3:
            if (b)
                if (auto* c = b->get_component<engine::Collider>()) c->set_enabled(!c->enabled());
            break;
        default:
            if (b)
                b->set_layer(b->layer() == GameLayers::Scenery ? GameLayers::Debris
                                                               : GameLayers::Scenery);
            break;
    }
}

}  // namespace treadfire::bot::testing
