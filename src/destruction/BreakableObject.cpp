// SPDX-License-Identifier: MIT
#include "destruction/BreakableObject.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace treadfire {

// Hides the object and spawns its effect as a separate object with a timer of its own, so the
// effect outlasts it by two seconds. Renderer, collider and effect are each optional; a missing
// one is skipped.
void BreakableObject::StartBreak() {
    if (auto* r = game_object().get_component<engine::MeshRenderer>()) r->set_enabled(false);
    if (auto* c = game_object().get_component<engine::Collider>()) c->set_enabled(false);
    auto& w = world();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, transform().position()), 3.0f);
    w.destroy(&game_object(), 1.0f);
}

void BreakableObject::inspect(engine::Inspector& in) {
    in.field("explosionPrefab", explosionPrefab.name());
}

}  // namespace treadfire
