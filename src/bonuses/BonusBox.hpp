// SPDX-License-Identifier: MIT
#pragma once
// A bonus crate. Once its LIFE is used up it breaks open within 20 frames:
// an explosion, and the pickup drawn at start (BonusActive 0) or the fixed
// pickup NumBonus (BonusActive 1) left where it stood. Player shells hitting
// it take its life (AddDamageB).
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class BonusBox : public engine::Behaviour {
public:
    int BonusActive = 0;                        // 0: the drawn pickup; 1: NumBonus; other: nothing
    engine::Template explosionPrefab;           // removed after 5 s
    engine::Template ParashutPrefab;            // not used
    std::vector<engine::Template> PrefabBonus;  // elements 0..5

private:
    int RandomB = 0;  // pickup drawn at start, 0..5

public:
    int NumBonus = 0;  // fixed pickup for BonusActive 1
    int LIFE = 1;      // hits left; set to 1 at start

    // One hit; never below 0.
    void AddDamageB();
    // Breaks the crate open and removes it.
    void CreateBonusess();
    int drawn() const { return RandomB; }
    bool broken() const { return broken_; }

    void on_start() override;
    void on_late_frame() override;
    void on_contact_begin(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;

private:
    bool broken_ = false;
};

}  // namespace treadfire
