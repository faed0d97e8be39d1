// SPDX-License-Identifier: MIT
#pragma once
// Shows a pickup's ground label only while the player's tank is within
// `range` of it, so a field of pickups reads by its symbols and the words
// come up for the one the player is about to take.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/TextMesh.hpp"

namespace treadfire {

class TankController;

class BonusLabelNear : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> label;
    float range = 2.2f;  // world units, measured over the ground

    // Whether a label at `pickup` shows with the tank at `tank`.
    static bool shows(glm::vec3 pickup, glm::vec3 tank, float range);

    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<TankController> tank_;
};

}  // namespace treadfire
