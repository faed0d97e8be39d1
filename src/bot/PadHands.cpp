// SPDX-License-Identifier: MIT
#include "bot/PadHands.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/BotShared.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "player/TankController.hpp"

namespace treadfire::bot {

namespace {
// Half an enemy hull's width, less a margin.
constexpr float kHullHalfWidth = 0.25f;
}  // namespace

int PadHands::pad(engine::World& w) {
    auto* input = w.system<engine::Input>();
    std::vector<int> ids = input->pad_ids();
    if (std::find(ids.begin(), ids.end(), pad_) != ids.end()) return pad_;
    if (player_ == 1) {
        // The second pad in: the first one is the first player's.
        if (ids.size() >= 2) return pad_ = ids[1];
        if (ids.size() == 1 && pad_ != kOwnPad + 1) input->push_pad_added(pad_ = kOwnPad + 1);
        return pad_;
    }
    if (!ids.empty()) return pad_ = ids.front();
    // None plugged in: the bot brings its own.
    pad_ = kOwnPad;
    input->push_pad_added(pad_);
    return pad_;
}

void PadHands::press(engine::World& w, engine::PadButton b) {
    auto* input = w.system<engine::Input>();
    input->push_pad_button(pad(w), b, true);
    input->push_pad_button(pad(w), b, false);
}

void PadHands::drive(engine::World& w, TankController&, glm::vec3 d) {
    left_stick(w, d);
}

void PadHands::stop(engine::World& w) {
    left_stick(w, glm::vec3(0.0f));
}

void PadHands::left_stick(engine::World& w, glm::vec3 d) {
    // Stick y points down the screen, world +Z up it.
    auto* input = w.system<engine::Input>();
    input->push_pad_axis(pad(w), engine::PadAxis::LeftX, d.x);
    input->push_pad_axis(pad(w), engine::PadAxis::LeftY, -d.z);
}

void PadHands::fire(engine::World& w, TankController& tank, const BotIntent& intent,
                    const LineSight& sight, std::uint64_t frame) {
    auto* input = w.system<engine::Input>();
    const std::optional<TurretAim> aim = turret_aim(tank, intent, sight, true);
    if (!aim) {
        input->push_pad_axis(pad(w), engine::PadAxis::RightX, 0.0f);
        input->push_pad_axis(pad(w), engine::PadAxis::RightY, 0.0f);
        return;
    }
    input->push_pad_axis(pad(w), engine::PadAxis::RightX, aim->want.x);
    input->push_pad_axis(pad(w), engine::PadAxis::RightY, -aim->want.z);
    // Near, a shell a little off still hits the hull: firing sooner matters
    // more there, where the enemy's shells come quickly.
    const float hull_angle = glm::degrees(
        std::atan2(kHullHalfWidth, glm::length(flat(aim->at - tank.transform().position()))));
    if (std::abs(aim->off) < std::max(4.0f, hull_angle) && may_fire(frame) && !aim->ready_only) {
        press(w, engine::PadButton::A);
        last_fire_ = frame;
    }
}

void PadHands::press_start(engine::World& w) {
    press(w, engine::PadButton::A);
}

void PadHands::resume(engine::World& w) {
    press(w, engine::PadButton::Start);
}

}  // namespace treadfire::bot
