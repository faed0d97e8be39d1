// SPDX-License-Identifier: MIT
#pragma once
// The touch screen's producer of the player's actions: the movement stick
// drives while a pointer (a finger, or the mouse) holds it; with control type
// 2 the aiming stick turns the turret toward its direction; a new touch that
// lands on no stick and that no UI element took is a tap, at most one a
// frame, judged where the finger landed (a finger that slid off a stick in
// its first frame still belongs to the stick).
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class Joystick;
class TankController;

class TouchControls : public engine::Behaviour {
public:
    engine::Ref<Joystick> move_stick;
    engine::Ref<Joystick> aim_stick;
    engine::Ref<TankController> tank;  // receives the actions
    // With two players on one screen each has a half: the first the left,
    // the second the right; a tap is the player's whose half it lands on
    // (a click is always the first player's).
    int player = 0;
    bool split = false;

    void on_frame() override;
};

}  // namespace treadfire
