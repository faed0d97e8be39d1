#pragma once
// Desktop play: the keyboard drives the movement stick as a finger would.
// WASD or the arrow keys press the stick's knob onto its rim in the keys'
// direction (a diagonal is the unit diagonal, like a finger on the rim), so
// the Joystick's own rules (one pointer, clamping, return) stay the only
// rules. While a finger or the mouse holds the stick, the keys are ignored
// until it lets go.
//
// The mouse needs nothing here: Input reports the left button as one more
// touch, which the UI routes to the sticks and the tank reads as a tap.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class Joystick;

class DesktopInput : public engine::Behaviour {
public:
    // Pointer id of the keyboard's virtual finger (no device or script uses it).
    static constexpr int keyboard_pointer_id = 1000;

    engine::Ref<Joystick> stick;  // the movement stick

    // Direction the held keys ask for, x right, y up; zero when none (or
    // opposite keys cancel).
    glm::vec2 key_direction() const;

    void on_frame() override;
    void on_disable() override;
    void inspect(engine::Inspector& in) override;

private:
    void release();
    bool holding_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace treadfire
