// SPDX-License-Identifier: MIT
#pragma once
// The periodic drop: at most every 30 s of scaled time (checked on frames
// whose counter is a multiple of 100) it spawns BonusPrefab at height 20
// over the drop point Pivot, which then hops to one of eight candidate
// points (8 draws in 20) or stays.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class Bonus_Create : public engine::Behaviour {
public:
    int RandomPosition = 0;                                   // last drop-point draw, 0..19
    engine::Ref<engine::GameObject> Pivot;                    // the drop point marker
    std::vector<engine::Ref<engine::GameObject>> PivotStart;  // candidates 0..7
    bool BUNUS_ACTIVE = true;                                 // drops only while true
    engine::Template BonusPrefab;                             // what is dropped
    float TimerBonus = 0.0f;                                  // scaled seconds since the last drop

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
