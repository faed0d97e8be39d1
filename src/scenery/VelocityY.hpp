// SPDX-License-Identifier: MIT
#pragma once
// A short-lived falling piece: each frame its body's velocity is set to
// (0, MovY, 0) (so it drops straight down, 2.8 units/s faster every second,
// counted per frame, not per physics step) and the object tumbles 19
// degrees a second about its own X and Z axes. It is removed 2 s after its
// start.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class RigidBody;
}

namespace treadfire {

class VelocityY : public engine::Behaviour {
public:
    static constexpr float fall_acceleration = 2.8f;  // units/s²
    static constexpr float tumble_speed = 19.0f;      // degrees/s
    static constexpr float lifetime = 2.0f;           // seconds, scaled

    float MovY = 0.0f;  // vertical speed, units/s; grows more negative
    engine::Ref<engine::RigidBody> Body;

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
