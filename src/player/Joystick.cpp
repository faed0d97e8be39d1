// SPDX-License-Identifier: MIT
#include "player/Joystick.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Keeps the stick's deflection in the thumb's anchored position: pointer events place it, on_frame
// springs it back after release, and offset reads it scaled to 0..1. A press claims the stick
// through isMoving and pointerID, and drags and releases from other pointers are ignored. Without
// a thumb the knob reads as centred and writes are dropped.
glm::vec2 Joystick::knob() const {
    engine::RectTransform* t = thumb.get();
    return t ? t->anchored_position : glm::vec2(0.0f);
}

void Joystick::set_knob(glm::vec2 p) {
    if (engine::RectTransform* t = thumb.get()) t->anchored_position = p;
}

// With radius 40, a knob at (20, 0) gives (0.5, 0), and one at (30, 40), 50 units out, gives the
// unit direction (0.6, 0.8).
glm::vec2 Joystick::offset() const {
    glm::vec2 p = knob();
    float len = glm::length(p);
    if (len < radius) return radius != 0.0f ? p / radius : glm::vec2(0.0f);
    return len > 0.0f ? p / len : glm::vec2(0.0f);
}

glm::vec2 Joystick::GetJoystickOffset(const engine::PointerEvent& event) {
    engine::RectTransform* t = thumb.get();
    if (!t) return glm::vec2(0.0f);
    // The knob lands under the finger only when the point projects onto the
    // canvas plane; otherwise it stays where it was.
    glm::vec2 local;
    engine::RectTransform* plane = _canvas.get();
    if (plane && plane->screen_to_local(event.position, local))
        t->set_screen_position(event.position);
    glm::vec2 p = t->anchored_position;
    // Pulls the knob back to the rim along its own direction: with radius 40, (30, 40) becomes
    // (24, 32).
    if (glm::length(p) > radius) {
        p = glm::normalize(p) * radius;
        t->anchored_position = p;
    }
    return p;
}

void Joystick::on_pointer_down(const engine::PointerEvent& event) {
    if (isMoving) return;  // another pointer holds the stick
    pointerID = event.pointer_id;
    isMoving = true;
    // Without this, on_frame would not spring the knob back once the press ends.
    isReturned = false;
    set_knob(GetJoystickOffset(event));
}

void Joystick::on_drag(const engine::PointerEvent& event) {
    if (event.pointer_id != pointerID) return;
    set_knob(GetJoystickOffset(event));
}

void Joystick::on_pointer_up(const engine::PointerEvent& event) {
    if (event.pointer_id != pointerID) return;
    isMoving = false;
    // A press that passed through the centre marked the knob returned; the
    // knob still has to come home from wherever it was let go.
    isReturned = false;
}

void Joystick::show(glm::vec2 deflection) {
    if (isMoving) return;
    set_knob(deflection * radius);
    isReturned = false;
    shown_ = true;
}

void Joystick::on_start() {
    if (auto* own = game_object().get_component<engine::RectTransform>()) own->pivot = {0.5f, 0.5f};
    if (engine::RectTransform* t = thumb.get()) t->set_parent(&game_object(), true);
}

void Joystick::on_frame() {
    glm::vec2 p = knob();
    if (glm::length(p) < 0.05f) isReturned = true;
    const bool shown = std::exchange(shown_, false);
    if (!isMoving && !isReturned && !shown) {
        float dt = time().delta_time;
        set_knob(p - glm::vec2(p.x * autoReturnSpeed.x, p.y * autoReturnSpeed.y) * dt);
    }
}

void Joystick::inspect(engine::Inspector& in) {
    in.field("autoReturnSpeed", autoReturnSpeed);
    in.field("radius", radius);
    in.field("isMoving", isMoving);
    in.field("isReturned", isReturned);
    in.field("pointerID", pointerID);
    in.field("offset", offset());
}

}  // namespace treadfire
