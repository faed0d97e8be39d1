// SPDX-License-Identifier: MIT
#pragma once
// Lifts its object's children `height` units straight up (world up) when the
// object is created, whatever rotation it was spawned with. A brick leaves
// its pickup holder turned to lie flat, and the lift must still go up.
#include "engine/core/Behaviour.hpp"

namespace treadfire {

class PickupLift : public engine::Behaviour {
public:
    float height = 0.0f;  // world units

    void on_create() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
