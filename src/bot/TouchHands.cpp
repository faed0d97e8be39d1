// SPDX-License-Identifier: MIT
#include "bot/TouchHands.hpp"

#include <algorithm>

#include "bot/BotShared.hpp"
#include "bot/LineSight.hpp"
#include "bot/ScreenSpot.hpp"
#include "bot/ScreenTaps.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"

namespace treadfire::bot {

void TouchHands::drive(engine::World& w, TankController& tank, glm::vec3 d) {
    auto* input = w.system<engine::Input>();
    if (!stick_held_) {
        if (!tank.leftJoystick) return;
        auto* rect = tank.leftJoystick->game_object().get_component<engine::RectTransform>();
        if (!rect) return;
        glm::vec4 r = rect->screen_rect();
        if (r.z <= 0 || r.w <= 0) return;
        stick_tank_ = &tank.game_object();
        stick_centre_ = rect->screen_position();
        // Far past the rim: the stick reads the full unit direction there.
        stick_reach_ = std::max(r.z, r.w) * 0.9f + 20.0f;
        input->push_touch_down(kStickFinger, stick_centre_);
        stick_held_ = true;
        return;
    }
    if (&tank.game_object() != stick_tank_.get()) {
        // The held stick went with the old tank: lift the finger, press anew.
        input->push_touch_up(kStickFinger);
        stick_held_ = false;
        return;
    }
    // Stick x is screen right = world +X, stick y is screen up = world +Z.
    glm::vec2 screen = stick_centre_ + glm::vec2(d.x, -d.z) * stick_reach_;
    input->push_touch_move(kStickFinger, screen);
}

void TouchHands::stop(engine::World& w) {
    if (!stick_held_) return;
    w.system<engine::Input>()->push_touch_up(kStickFinger);
    stick_held_ = false;
}

void TouchHands::fire(engine::World& w, TankController& tank, const BotIntent& intent,
                      const LineSight& sight, std::uint64_t frame) {
    // A tap on a point on the line toward the aim.
    if (!intent.shot || !may_fire(frame) || taps_.down()) return;
    const BotIntent::Shot& shot = *intent.shot;
    const glm::vec3 pos = tank.transform().position();
    if (engine::Camera::main(w) && (!shot.needs_clear_line || sight.clear_line(pos, shot.at, 0.0f)))
        if (std::optional<glm::vec2> spot =
                screen_spot(w, pos, shot.at, tank.shared_screen ? tank.player : -1)) {
            taps_.tap(w, *spot);
            last_fire_ = frame;
        }
}

void TouchHands::press_start(engine::World& w) {
    if (!taps_.tap_visible(w, "ButtonStartGame")) taps_.tap(w, glm::vec2(w.screen_size()) * 0.5f);
}

void TouchHands::resume(engine::World& w) {
    // Something paused the level (a stray tap on the pause button).
    if (!taps_.tap_visible(w, "ResumeButtonEvent") && !taps_.tap_visible(w, "PauseButton"))
        BotHands::resume(w);
}

void TouchHands::scene_gone(engine::World&) {
    stick_held_ = false;  // the scene change dropped every touch
}

}  // namespace treadfire::bot
