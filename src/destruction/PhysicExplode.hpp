// SPDX-License-Identifier: MIT
#pragma once
// Gives every rigid body near its object one explosion impulse, once, in its
// start hook (explosion effects carry it). Bodies on objects tagged "bul"
// are skipped; a body with several colliders in range is pushed once per
// collider.
#include "engine/core/Behaviour.hpp"

namespace treadfire {

class PhysicExplode : public engine::Behaviour {
public:
    float radius = 5.0f;  // world units; the push fades to nothing there
    float power = 10.0f;  // impulse strength at the centre

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
