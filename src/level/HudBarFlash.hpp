// SPDX-License-Identifier: MIT
#pragma once
// Flashes the HUD's life or armor bar for a moment when the player's tank
// takes a hit on it, so a hit reads at once (the bars' fill follows only
// every 20th frame). A hit that the shield swallows whole still flashes the
// armor bar. The soft-flashes option keeps it well short of white. With two
// players each panel has its own, watching its player's tank.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "level/GameBehaviour.hpp"

namespace treadfire {

class TankController;

class HudBarFlash : public GameBehaviour {
public:
    engine::Ref<engine::Image> LIFE_BAR;
    engine::Ref<engine::Image> ARMOR_BAR;
    int player = 0;          // whose tank and bars
    float duration = 0.35f;  // seconds of unscaled time

    struct Bars {
        bool life = false;
        bool armor = false;
    };
    // Which bars took a hit, from the bars before and after it: each that
    // dropped; when neither did, the armor if it was up, else the life.
    static Bars hit_bars(float life_before, float life_after, float armor_before,
                         float armor_after);
    // How far toward white a bar is drawn with `left` of `duration` to go;
    // `soft`, a gentler rise that stays well short of white.
    static float glow(float left, float duration, bool soft = false);

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    struct Flash {
        glm::vec4 base{1.0f};
        float left = 0.0f;
    };
    void follow(engine::Image* bar, Flash& flash, float dt) const;

    engine::Ref<TankController> tank_;
    int hits_seen_ = 0;
    float life_seen_ = 0.0f;
    float armor_seen_ = 0.0f;
    Flash life_, armor_;
};

}  // namespace treadfire
