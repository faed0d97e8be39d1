// SPDX-License-Identifier: MIT
#include "player/StickVisibility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "player/Joystick.hpp"

namespace treadfire {

// Shows or hides the two sticks by the alpha of their images. The start hook keeps the alpha of
// the images it finds; the late-frame hook then reads the last input device and writes back either
// that alpha or 0.
bool StickVisibility::shown(const Joystick& stick) const {
    return touch_ || stick.isMoving;
}

void StickVisibility::on_start() {
    for (std::size_t i = 0; i < sticks.size(); ++i) {
        Joystick* j = sticks[i].get();
        if (!j) continue;
        Look& l = looks_[i];
        if (auto* img = j->game_object().get_component<engine::Image>()) {
            l.base = img;
            l.base_alpha = img->color.a;
        }
        if (engine::RectTransform* t = j->thumb.get())
            if (auto* img = t->game_object().get_component<engine::Image>()) {
                l.knob = img;
                l.knob_alpha = img->color.a;
            }
    }
    // Has to follow the loop: it may set an alpha to 0, which would otherwise be saved as the
    // image's own.
    on_late_frame();
}

void StickVisibility::on_late_frame() {
    auto* input = world().system<engine::Input>();
    // With no input system the sticks count as touched and stay drawn.
    touch_ = !input || input->last_device() == engine::InputDevice::Touch;
    for (std::size_t i = 0; i < sticks.size(); ++i) {
        Joystick* j = sticks[i].get();
        if (!j) continue;
        const bool on = shown(*j);
        if (engine::Image* img = looks_[i].base.get())
            img->color.a = on ? looks_[i].base_alpha : 0.0f;
        if (engine::Image* img = looks_[i].knob.get())
            img->color.a = on ? looks_[i].knob_alpha : 0.0f;
    }
}

void StickVisibility::inspect(engine::Inspector& in) {
    in.field("touch", touch_);
}

}  // namespace treadfire
