// SPDX-License-Identifier: MIT
#include "bonuses/SPAWN_BONUS.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Moves its object round the listed points in late frames and drops random pickups from wherever
// it then stands. The late-frame step starts the timed sequence whenever StartSB is clear. The
// sequence clears the flag on finishing, so one wait runs at a time.
void SPAWN_BONUS::on_start() {
    i_pos = static_cast<int>(PosSpawn.size());
    PosSpawnBonus = &game_object();
    StartSB = false;
}

void SPAWN_BONUS::on_late_frame() {
    if (time().frame_count % 10 == 0) i_pos += 1;
    // Starting at size() makes the first late frame wrap to point 0; an empty list fails the next
    // test and moves nothing.
    if (i_pos >= static_cast<int>(PosSpawn.size())) i_pos = 0;
    if (i_pos < static_cast<int>(PosSpawn.size()))
        if (engine::GameObject* p = PosSpawn[static_cast<std::size_t>(i_pos)].get())
            transform().set_local_position(p->transform().local_position());
    if (!StartSB) {
        StartSB = true;
        start_sequence("SpawnBonusOn", SpawnBonusOn());
    }
}

engine::Sequence SPAWN_BONUS::SpawnBonusOn() {
    co_await engine::wait_seconds(1.0);
    co_await engine::wait_seconds(12.0);
    if (!CreateBonus.empty()) {
        const int pick = random_range(0, static_cast<int>(CreateBonus.size()));
        const glm::quat rot = engine::math::euler({90.0f, 0.0f, 0.0f});
        transform().set_rotation(rot);
        // Read after the waits, so the pickup appears at the point reached by now; its height is
        // fixed at 0.5.
        const glm::vec3 p = transform().position();
        if (const auto& t = CreateBonus[static_cast<std::size_t>(pick)])
            world().spawn(t, {p.x, 0.5f, p.z}, rot);
    }
    StartSB = false;
}

void SPAWN_BONUS::inspect(engine::Inspector& in) {
    in.field("NumPosRandom", NumPosRandom);
    in.field("StartSB", StartSB);
    in.field("i_pos", i_pos);
}

}  // namespace treadfire
