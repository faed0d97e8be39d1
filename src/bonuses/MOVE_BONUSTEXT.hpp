// SPDX-License-Identifier: MIT
#pragma once
// The floating label a taken pickup sends up: tilted 45 degrees about its
// own X axis, it rises 2 units per second and is removed after 2 s.
#include "engine/core/Behaviour.hpp"

namespace treadfire {

class MOVE_BONUSTEXT : public engine::Behaviour {
public:
    void on_start() override;
    void on_late_frame() override;
};

}  // namespace treadfire
