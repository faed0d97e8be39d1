// SPDX-License-Identifier: MIT
#pragma once
// A chase camera behind and above a target, turning with it: heading and
// height follow at damped rates, then it looks at the target.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // above the target
    float heightDamping = 2.0f;    // per second
    float rotationDamping = 3.0f;  // per second

    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
