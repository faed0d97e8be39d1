// SPDX-License-Identifier: MIT
#include "bonuses/Bonus_Create.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Runs a timer every frame but acts on it only at the 100-frame checks, dropping a bonus over
// Pivot and then perhaps moving Pivot. At 60 frames per second checks lie about 1.7 s apart, so a
// drop comes up to that much after the 30 s.
void Bonus_Create::on_start() {
    TimerBonus = 0.0f;
    RandomPosition = random_range(0, 20);
}

void Bonus_Create::on_late_frame() {
    TimerBonus += time().delta_time;
    if (time().frame_count % 100 != 0) return;
    engine::GameObject* pivot = Pivot.get();
    if (BUNUS_ACTIVE && TimerBonus >= 30.0f) {
        if (pivot && BonusPrefab) {
            glm::vec3 p = pivot->transform().position();
            world().spawn(BonusPrefab, {p.x, 20.0f, p.z}, transform().rotation());
        }
        // The timer restarts even when the marker or the template is missing.
        TimerBonus = 0.0f;
    }
    RandomPosition = random_range(0, 20);
    const auto i = static_cast<std::size_t>(RandomPosition);
    // A draw of 5 moves the marker to PivotStart[5]; 13 leaves it. Moving after the drop makes the
    // new point count from the next check on.
    if (RandomPosition < 8 && i < PivotStart.size() && pivot)
        if (engine::GameObject* to = PivotStart[i].get())
            pivot->transform().set_position(to->transform().position());
}

void Bonus_Create::inspect(engine::Inspector& in) {
    in.field("RandomPosition", RandomPosition);
    in.field("BUNUS_ACTIVE", BUNUS_ACTIVE);
    in.field("TimerBonus", TimerBonus);
}

}  // namespace treadfire
