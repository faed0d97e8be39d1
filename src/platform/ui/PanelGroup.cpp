// SPDX-License-Identifier: MIT
#include "engine/ui/PanelGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

// Combines the groups on an object and its ancestors: alphas multiply, so 0.5 inside 0.5 gives
// 0.25, and one false flag wins. The climb ends at the nearest canvas, whose own groups still
// count. UiSystem::visit() applies the same rule top-down.
PanelGroup::State PanelGroup::effective(const GameObject& object) {
    State s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->game_object();
        // Disabled groups do not count, as a switched-off component should.
        for (PanelGroup* g : o.get_components<PanelGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts;
        }
        if (o.get_component<Canvas>()) break;
    }
    return s;
}

}  // namespace engine
