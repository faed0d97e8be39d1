// SPDX-License-Identifier: MIT
#pragma once
// The air-strike bomber: at start it places itself beside the player's tank
// (20 units to +X, 15 up) and for 5 s of scaled time drops a bomb every
// quarter second at a random point within -9..8 of the world origin; on an
// arena too small for that range, within the cells inside its border.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class TankController;

class AirStrike : public engine::Behaviour {
public:
    engine::Template Bombs;  // the bomb (carries AirBomb)
    float TimeB = 0.0f;      // seconds since the last drop
    float xx = 0.0f;         // x of the last drop
    float yy = 0.0f;         // drop height: the bomber's height at start
    float zz = 0.0f;         // z of the last drop
    engine::Ref<TankController> Tank;

    // Whole world units the bombs fall on, both ends included.
    struct Range {
        int low, high;
    };
    static constexpr int drop_low = -9;
    static constexpr int drop_high = 8;
    // The drop range along one axis of an arena whose border ring's middle
    // line is at border_low and border_high.
    static Range clip_to_arena(float border_low, float border_high);

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    Range x_range_{drop_low, drop_high};
    Range z_range_{drop_low, drop_high};
};

}  // namespace treadfire
