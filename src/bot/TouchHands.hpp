// SPDX-License-Identifier: MIT
#pragma once
// The bot by touch: a finger held on the movement stick of
// "UI_CANVAS_Player", taps on the screen to aim and fire, and the start and
// resume buttons tapped by name.
#include "bot/BotHands.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace treadfire::bot {

class TouchHands : public BotHands {
public:
    explicit TouchHands(ScreenTaps& taps) : taps_(taps) {}

    void drive(engine::World& w, TankController& tank, glm::vec3 direction) override;
    void stop(engine::World& w) override;
    void fire(engine::World& w, TankController& tank, const BotIntent& intent,
              const LineSight& sight, std::uint64_t frame) override;
    void press_start(engine::World& w) override;
    void resume(engine::World& w) override;
    void scene_gone(engine::World& w) override;

private:
    ScreenTaps& taps_;
    // The stick finger, on the stick of this tank (an upgrade brings a new
    // tank with sticks of its own).
    engine::Ref<engine::GameObject> stick_tank_;
    bool stick_held_ = false;
    glm::vec2 stick_centre_{0.0f};
    float stick_reach_ = 100.0f;
};

}  // namespace treadfire::bot
