// SPDX-License-Identifier: MIT
#pragma once
// Removes the object it sits on TimeDd seconds (scaled time) after its start.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class DestroyerTimeObject : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // set to the own object at start
    float TimeDd = 1.0f;                  // seconds until removal

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
