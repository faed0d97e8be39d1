// SPDX-License-Identifier: MIT
#pragma once
// Marks the air strike's bomber: it only records its own object at start.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class MoveSamalet : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // the own object, from the start

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
