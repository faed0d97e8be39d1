// SPDX-License-Identifier: MIT
#include "bot/MouseHands.hpp"

#include <cmath>

#include "bot/ScreenSpot.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "player/TankController.hpp"

namespace treadfire::bot {

namespace {
void click(engine::Input& input) {
    input.push_mouse_button(engine::MouseButton::Left, true);
    input.push_mouse_button(engine::MouseButton::Left, false);
}
}  // namespace

void MouseHands::fire(engine::World& w, TankController& tank, const BotIntent& intent,
                      const LineSight& sight, std::uint64_t frame) {
    const std::optional<TurretAim> aim = turret_aim(tank, intent, sight, false);
    if (!aim) return;
    // The cursor rests on the aim point, or on the line to it when the point
    // is off the screen or on a button; a click fires.
    std::optional<glm::vec2> spot = screen_spot(w, tank.transform().position(), aim->at);
    if (!spot) return;
    auto* input = w.system<engine::Input>();
    input->push_mouse_move(*spot);
    // The turret follows the cursor only while the button is up, so a click
    // in the frame the cursor moves would fire the old way: fire once the
    // turret is on the aim.
    if (std::abs(aim->off) < 4.0f && may_fire(frame)) {
        click(*input);
        last_fire_ = frame;
    }
}

void MouseHands::press_start(engine::World& w) {
    auto* input = w.system<engine::Input>();
    input->push_mouse_move(glm::vec2(w.screen_size()) * 0.5f);
    click(*input);
}

}  // namespace treadfire::bot
