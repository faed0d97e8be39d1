// SPDX-License-Identifier: MIT
#include "bot/KeyHands.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

namespace treadfire::bot {

namespace {
// Carries out the bot's intent as key events. Drive and turret keys go through keys_, which
// remembers what is down between frames, while fire and start are a press and release within one
// call and leave nothing held. Turret and fire keys are worked from one aim per frame, after
// asking keys_ whether the tank is driving.
void press(engine::World& w, engine::Key k) {
    auto* input = w.system<engine::Input>();
    input->push_key(k, true);
    input->push_key(k, false);
}
}  // namespace

KeyHands::KeyHands(int player)
    : keys_(player),
      turret_left_(player == 1 ? engine::Key::Delete : engine::Key::Q),
      turret_right_(player == 1 ? engine::Key::PageDown : engine::Key::E),
      fire_(player == 1 ? engine::Key::Enter : engine::Key::Space) {}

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
        // Without an aim both keys must come up, or one held from an earlier frame would keep the
        // turret turning.
        keys_.hold(w, turret_left_, false);
        keys_.hold(w, turret_right_, false);
        return;
    }
    // With no turret key held, driving swings the turret round to the hull's
    // heading: while driving one stays held toward the aim.
    const float slack = keys_.driving() ? 0.0f : 2.5f;
    // Standing still, an offset of 1 releases both keys; while driving it holds the right one.
    keys_.hold(w, turret_right_, aim->off > slack);
    keys_.hold(w, turret_left_, aim->off < -slack);
    if (std::abs(aim->off) < 4.0f && may_fire(frame) && !aim->ready_only) {
        press(w, fire_);
        last_fire_ = frame;
    }
}

void KeyHands::press_start(engine::World& w) {
    press(w, engine::Key::Enter);
}

}  // namespace treadfire::bot
