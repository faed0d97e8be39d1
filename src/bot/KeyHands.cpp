// SPDX-License-Identifier: MIT
#include "bot/KeyHands.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

namespace treadfire::bot {

namespace {
void press(engine::World& w, engine::Key k) {
    auto* input = w.system<engine::Input>();
    input->push_key(k, true);
    input->push_key(k, false);
}
}  // namespace

void KeyHands::drive(engine::World& w, TankController&, glm::vec3 d) {
    keys_.drive(w, d);
}

void KeyHands::stop(engine::World& w) {
    keys_.drive(w, glm::vec3(0.0f));
}

void KeyHands::fire(engine::World& w, TankController& tank, const BotIntent& intent,
                    const LineSight& sight, std::uint64_t frame) {
    const std::optional<TurretAim> aim = turret_aim(tank, intent, sight, true);
    if (!aim) {
        keys_.hold(w, engine::Key::Q, false);
        keys_.hold(w, engine::Key::E, false);
        return;
    }
    // With no turret key held, driving swings the turret round to the hull's
    // heading: while driving one stays held toward the aim.
    const float slack = keys_.driving() ? 0.0f : 2.5f;
    keys_.hold(w, engine::Key::E, aim->off > slack);
    keys_.hold(w, engine::Key::Q, aim->off < -slack);
    if (std::abs(aim->off) < 4.0f && may_fire(frame) && !aim->ready_only) {
        press(w, engine::Key::Space);
        last_fire_ = frame;
    }
}

void KeyHands::press_start(engine::World& w) {
    press(w, engine::Key::Enter);
}

}  // namespace treadfire::bot
