// SPDX-License-Identifier: MIT
#pragma once
// The second player's HUD bars, with two players: a status panel like the
// first player's at the top right (beside pause) with their life, armour
// and speed bonus, marked with a chip in each tank's paint (the first
// player's panel gets one too). It also runs the second player's speed
// bonus the way GameManager runs the first's: speed_bonus_seconds, and the
// drive speed rewritten every 20th frame.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace treadfire {

class PartnerHud : public GameBehaviour {
public:
    static constexpr int player = 1;

    engine::Ref<engine::Image> LIFE_BAR;
    engine::Ref<engine::Image> ARMOR_BAR;
    engine::Ref<engine::Image> SPEED_BAR;  // shown while the bonus runs

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    float speed_left_ = 0.0f;
};

}  // namespace treadfire
