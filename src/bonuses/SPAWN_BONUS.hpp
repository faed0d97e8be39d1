// SPDX-License-Identifier: MIT
#pragma once
// A bonus spawner stepping round a ring of points (10 frames on each) that
// every 13 s of scaled time leaves a random pickup at the point it stands on.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class SPAWN_BONUS : public engine::Behaviour {
public:
    std::vector<engine::Template> CreateBonus;              // pickups to choose from
    std::vector<engine::Ref<engine::GameObject>> PosSpawn;  // the ring, same parent as this
    engine::Ref<engine::GameObject> PosSpawnBonus;          // this object, from start
    int NumPosRandom = 0;                                   // not used
    bool StartSB = false;                                   // a spawn sequence runs
    int i_pos = 0;                                          // ring point stood on

    engine::Sequence SpawnBonusOn();

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
