// SPDX-License-Identifier: MIT
#pragma once
// The on-screen analogue stick: a touch area whose knob (thumb) follows one
// pointer within a circle of `radius` canvas units, springs back toward the
// centre when released, and reports its deflection as `offset` (length 0..1).
//
// The UI event system delivers pointer down (a press starting on the stick's
// area or its knob), drag (moves of that press, also outside the area) and
// pointer up. Each stick follows one pointer at a time, so two fingers can
// hold the two sticks at once. The stick's objects are tagged "Joystick".
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/RectTransform.hpp"

namespace treadfire {

class Joystick : public engine::Behaviour, public engine::PointerHandler {
public:
    // The knob. Its anchored position (canvas units from the stick's centre,
    // y up) is the deflection.
    engine::Ref<engine::RectTransform> thumb;
    glm::vec2 autoReturnSpeed{4.0f, 4.0f};  // fraction of the offset per second, per axis
    float radius = 40.0f;                   // canvas units
    bool isMoving = false;                  // a pointer holds the stick
    // True once the knob has been within 0.05 units of the centre since the
    // last press or release; each release clears it, so every release
    // brings the knob back to the centre.
    bool isReturned = true;
    // The rectangle whose plane screen points are projected onto.
    engine::Ref<engine::RectTransform> _canvas;

    // Deflection: p / radius inside the circle, the unit direction on the
    // rim. x is screen right, y screen up.
    glm::vec2 offset() const;

    // Moves the knob under the pointer, clamps it to the circle and returns
    // its anchored position.
    glm::vec2 GetJoystickOffset(const engine::PointerEvent& event);

    void on_pointer_down(const engine::PointerEvent& event) override;
    void on_drag(const engine::PointerEvent& event) override;
    void on_pointer_up(const engine::PointerEvent& event) override;

    int pointer_id() const { return pointerID; }

    // Shows a deflection (offset units) that another device drives, without
    // holding the stick: a pointer may still take it, and the knob springs
    // back from the frame after the last call.
    void show(glm::vec2 deflection);

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    glm::vec2 knob() const;
    void set_knob(glm::vec2 p);

    [[maybe_unused]] float minOffset = 0.1f;  // not used
    int pointerID = -1;
    bool shown_ = false;  // show() was called since the last frame hook
};

}  // namespace treadfire
