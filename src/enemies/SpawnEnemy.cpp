// SPDX-License-Identifier: MIT
#include "enemies/SpawnEnemy.hpp"

#include <array>

#include "engine/core/Inspector.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

namespace {
// The fifteen spawn profiles: TypeTank from [type_lo, type_hi), then the
// difficulty from [dif_lo, dif_hi). A draw of 0 for either spawns nothing,
// which is how the slower profiles are made.
constexpr std::array<SpawnEnemy::Profile, SpawnEnemy::profile_count> kProfiles{{
    {1, 2, 1, 2},  // 0: template 0 only
    {0, 3, 1, 2},  // 1
    {0, 4, 1, 2},  // 2
    {2, 4, 1, 2},  // 3
    {0, 4, 0, 3},  // 4
    {2, 4, 0, 3},  // 5
    {0, 4, 0, 4},  // 6
    {0, 4, 2, 4},  // 7
    {0, 4, 0, 4},  // 8
    {2, 4, 3, 4},  // 9
    {2, 4, 2, 4},  // 10
    {0, 4, 0, 4},  // 11
    {0, 4, 3, 6},  // 12
    {0, 4, 4, 6},  // 13
    {0, 4, 0, 6},  // 14
}};

// A range of one value returns without touching the generator, so fixed profile entries leave the
// random sequence where it was.
int draw(engine::Random& random, int lo, int hi) {
    return hi - lo == 1 ? lo : random.range(lo, hi);
}
}  // namespace

// Can take the number below zero; the next fifteenth frame in on_late_frame() sets it back to 0.
void SpawnEnemy::DiscreminatTank() {
    --ALLLEVEL;
}

// at() throws for an index outside the table, a negative one included, since the cast makes it
// huge. draw_kind() checks the range first.
const SpawnEnemy::Profile& SpawnEnemy::profile(int index) {
    return kProfiles.at(static_cast<std::size_t>(index));
}

// Difficulty 2 with type 3 gives 1 * 3 + 2 = 5, and the valid pairs fill 0 to 14. A drawn 0 ends
// up as -1 here.
int SpawnEnemy::template_index(int difficulty, int type) {
    if (difficulty < 1 || difficulty > 5 || type < 1 || type > 3) return -1;
    return (difficulty - 1) * 3 + (type - 1);
}

void SpawnEnemy::draw_kind() {
    if (TYPE_TANKS < 0 || TYPE_TANKS >= profile_count) return;
    const Profile& p = profile(TYPE_TANKS);
    // Type is drawn before difficulty from the same generator; swapping the two would change which
    // tanks a given random sequence produces.
    TypeTank = draw(rng(), p.type_lo, p.type_hi);
    TypeDIFICTULY_TANKS = draw(rng(), p.dif_lo, p.dif_hi);
}

void SpawnEnemy::on_start() {
    level_state().FinishLevel = 0;
    TimerSpawn = 0.0f;
    // Copies the quota into the shared level state. Spawning is gated on this copy, not on
    // ALLLEVEL, so lowering ALLLEVEL afterwards does not stop it.
    level_state().ALLLEVEL_STATIC = ALLLEVEL;
}

void SpawnEnemy::on_late_frame() {
    auto& t = time();
    RANDOM_POS = random_range(0, 5);
    if (engine::Log::enabled(engine::LogLevel::Debug))
        engine::log_debug(
            engine::str("level_state().ALLLEVEL_STATIC ", level_state().ALLLEVEL_STATIC));
    // Drawn before the frame test, so the generator advances on skipped frames too and an attempt
    // uses the kind drawn in its own frame.
    draw_kind();
    if (t.frame_count % 15 != 0) return;

    // Draws 1 to 3 pick elements 0 to 2; on 0 and 4 the spawner stays where it last stood.
    if (RANDOM_POS >= 1 && RANDOM_POS <= 3) {
        std::size_t i = static_cast<std::size_t>(RANDOM_POS - 1);
        if (i < SPAWN_POS.size())
            if (auto* p = SPAWN_POS[i].get()) transform().set_position(p->transform().position());
    }
    if (ALLLEVEL < 1) ALLLEVEL = 0;
    const int limit = DifficultyScale::of(game_settings().difficulty).scaled_limit(ENEMY_ALL_TANKS);
    // The test is "greater than", so a limit of 3 still lets a fourth tank in. Returning here
    // keeps the time already gathered in TimerSpawn.
    if (level_state().ENEMY_ALL > limit || level_state().ALLLEVEL_STATIC < 1) return;
    TimerSpawn += t.delta_time;
    // With frames of 0.02 s, the third counted frame reaches 0.06 and makes the attempt.
    if (TimerSpawn < 0.05f) return;
    spawn_attempt();
    // Reset even when the attempt spawned nothing, so a lost attempt costs a full wait.
    TimerSpawn = 0.0f;
}

void SpawnEnemy::spawn_attempt() {
    int index = template_index(TypeDIFICTULY_TANKS, TypeTank);
    // A zero draw ends the attempt quietly: of profile 4's 12 type and difficulty pairs, 6 give a
    // tank.
    if (index < 0) return;
    auto& w = world();
    if (static_cast<std::size_t>(index) >= PrefabTank.size() || !PrefabTank[index]) {
        // A scene whose list is too short for its profile: say so once, spawn nothing.
        if (!warned_short_list_)
            engine::log_warning(engine::str("SpawnEnemy on \"", game_object().name(),
                                            "\": no enemy template at index ", index, " (list has ",
                                            PrefabTank.size(), "); nothing spawns for it"));
        warned_short_list_ = true;
        return;
    }
    glm::vec3 pos = transform().position();
    glm::quat rot = transform().rotation();
    const glm::vec3 at{pos.x, spawn_height, pos.z};
    // A tank spawned into another is pushed up onto it and can ride over
    // the border; this attempt is lost and the next one tries again.
    if (point_occupied(at)) return;
    // Comes after the occupied test so that a lost attempt shows no effect. The effect uses the
    // spawner's own height, the tank spawn_height.
    if (PrefabEffect) w.destroy(&w.spawn(PrefabEffect, pos, rot), 2.0f);
    w.spawn(PrefabTank[static_cast<std::size_t>(index)], at, rot);
}

bool SpawnEnemy::point_occupied(glm::vec3 at) {
    const std::uint32_t tanks = engine::Layers::mask({"Enemy", "Player"});
    for (engine::Collider* c : engine::Physics::overlap_sphere(at, spawn_clearance, tanks)) {
        // The mask narrows the search by layer; the tag then decides, so an untagged collider on
        // those layers does not block the point.
        const engine::GameObject& o = c->game_object();
        if (o.compare_tag("Enemy") || o.compare_tag("Player")) return true;
    }
    return false;
}

void SpawnEnemy::inspect(engine::Inspector& in) {
    in.field("RANDOM_POS", RANDOM_POS);
    in.field("TimerSpawn", TimerSpawn);
    in.field("ENEMY_ALL_TANKS", ENEMY_ALL_TANKS);
    in.field("ALLLEVEL", ALLLEVEL);
    in.field("TypeDIFICTULY_TANKS", TypeDIFICTULY_TANKS);
    in.field("TypeTank", TypeTank);
    in.field("TYPE_TANKS", TYPE_TANKS);
}

}  // namespace treadfire
