// SPDX-License-Identifier: MIT
#include "player/TouchControls.hpp"

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiSystem.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"

namespace treadfire {

namespace {

glm::vec3 deflection(const Joystick* stick) {
    if (!stick || !stick->isMoving) return glm::vec3(0.0f);
    glm::vec2 o = stick->offset();
    return {o.x, 0.0f, o.y};
}

}  // namespace

void TouchControls::on_frame() {
    TankController* t = tank.get();
    if (!t) return;
    PlayerActions& out = t->actions;
    // A held stick outranks what the keys or a pad asked last frame.
    if (const Joystick* s = move_stick.get(); s && s->isMoving) out.move = s->offset();
    if (t->PlayerControls == 2) {
        const glm::vec3 a = deflection(aim_stick.get());
        if (glm::dot(a, a) > 0.0f) out.aim = PlayerActions::Aim{glm::normalize(a), false};
    }

    auto* input = world().system<engine::Input>();
    if (!input) return;
    auto* ui = world().system<engine::UiSystem>();
    for (const engine::Touch& touch : input->touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        glm::vec3 pos(touch.position - touch.delta, 0.0f);
        // The mouse is the first player's anywhere; a finger is the player's
        // whose half it lands on.
        const bool left = pos.x * 2.0f < static_cast<float>(world().screen_size().x);
        if (split && (touch.finger_id == engine::Input::mouse_finger_id ? player != 0
                                                                        : left != (player == 0)))
            continue;
        if (t->isJoystickTouched(pos)) continue;
        // A press that a button or any other UI element took is that
        // element's alone: it neither aims nor fires.
        if (ui && ui->pressed_object(touch.finger_id)) continue;
        out.tap = t->getWorldPoint(pos);
        return;
    }
}

}  // namespace treadfire
