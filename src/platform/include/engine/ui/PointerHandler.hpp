// SPDX-License-Identifier: MIT
#pragma once
// Pointer events of the UI event system, for widgets and behaviours (the
// on-screen joystick). A component that also derives from PointerHandler
// receives the events of presses that start on its object, or on a raycast
// target below it that has no handler of its own.
//
// Order per press: on_pointer_down where the touch began (the frame it
// began), on_drag for each frame the touch moved (that first frame too, and
// also after the finger left the element),
// on_pointer_up (the frame it ended or was cancelled), then on_pointer_click
// when it ended over the same element. Each finger is routed on its own.
#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    int pointer_id = 0;        // Input's finger id (the mouse is Input::mouse_finger_id)
    glm::vec2 position{0.0f};  // screen pixels, top-left origin
    glm::vec2 delta{0.0f};     // pixels moved since the last event of this press
    glm::vec2 press_position{0.0f};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
};

}  // namespace engine
