// SPDX-License-Identifier: MIT
#pragma once
// Scenery that shatters on the first hit (tag "Breakable"): its renderer and
// collider go off, a shatter effect appears, the object goes 1 s later.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class BreakableObject : public engine::Behaviour {
public:
    engine::Template explosionPrefab;  // shatter effect, removed after 3 s

    // Shatters at once. No guard: each call spawns another effect.
    void StartBreak();

    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
