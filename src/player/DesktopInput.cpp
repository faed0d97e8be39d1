#include "player/DesktopInput.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "player/Joystick.hpp"

namespace treadfire {

glm::vec2 DesktopInput::key_direction() const {
    auto* input = world().system<engine::Input>();
    if (!input) return glm::vec2(0.0f);
    using engine::Key;
    auto held = [&](Key a, Key b) { return input->key(a) || input->key(b); };
    glm::vec2 d{0.0f};
    if (held(Key::D, Key::Right)) d.x += 1.0f;
    if (held(Key::A, Key::Left)) d.x -= 1.0f;
    if (held(Key::W, Key::Up)) d.y += 1.0f;
    if (held(Key::S, Key::Down)) d.y -= 1.0f;
    return d;
}

void DesktopInput::on_frame() {
    Joystick* j = stick.get();
    if (!j) return;
    glm::vec2 d = key_direction();
    // The stick dropped our press (another pointer took it after a release).
    if (holding_ && j->pointer_id() != keyboard_pointer_id) holding_ = false;
    if (d == glm::vec2(0.0f)) {
        release();
        return;
    }
    auto* rect = j->game_object().get_component<engine::RectTransform>();
    if (!rect) return;
    // The rim point in the stick's own frame (origin at its centre after the
    // stick's start), as the screen pixel a finger would touch.
    glm::vec2 local = glm::normalize(d) * j->radius;
    engine::PointerEvent e;
    e.pointer_id = keyboard_pointer_id;
    e.position = rect->local_to_screen(local);
    e.press_position = e.position;
    if (!holding_) {
        if (j->isMoving) return;  // a finger holds it
        j->on_pointer_down(e);
        holding_ = j->isMoving && j->pointer_id() == keyboard_pointer_id;
    } else if (d != last_) {
        j->on_drag(e);
    }
    last_ = d;
}

void DesktopInput::release() {
    if (!holding_) return;
    holding_ = false;
    last_ = glm::vec2(0.0f);
    if (Joystick* j = stick.get()) {
        engine::PointerEvent e;
        e.pointer_id = keyboard_pointer_id;
        j->on_pointer_up(e);
    }
}

void DesktopInput::on_disable() {
    release();
}

void DesktopInput::inspect(engine::Inspector& in) {
    in.field("holding", holding_);
    in.field("key_direction", key_direction());
}

}  // namespace treadfire
