// SPDX-License-Identifier: MIT
#pragma once
// The level's one enemy spawner. Every frame it draws the kind of the next
// tank from the level's spawn profile (TYPE_TANKS); every fifteenth frame it
// may hop to one of three spawn points and, while kills are still needed and
// the live count is within its limit, spawns one tank from PrefabTank with a
// spawn effect. The timer adds only the frame time of those fifteenth
// frames, so spawn spacing depends on the frame rate (0.75 s at 60 fps, 2 s
// at 30 fps).
//
// An attempt at a point where a tank still stands spawns nothing (the next
// attempt tries again), so tanks are never spawned into each other.
//
// The level state's enemy counters are kept by the enemies themselves (EnemyAI: +1 at
// start, -1 at destruction) and read by Gameplay to end the level.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "level/GameBehaviour.hpp"

namespace treadfire {

class SpawnEnemy : public GameBehaviour {
public:
    int RANDOM_POS = 0;  // spawn-point draw, [0, 5) every frame
    // Spawn points; elements 0, 1 and 2 are used.
    std::vector<engine::Ref<engine::GameObject>> SPAWN_POS;
    float TimerSpawn = 0.0f;  // seconds
    // Enemy templates by difficulty D (1..5) and type T (1..3): element
    // (D - 1) * 3 + (T - 1).
    std::vector<engine::Template> PrefabTank;
    engine::Template PrefabEffect;  // shown where a tank appears, removed after 2 s
    // Live limit: spawning pauses while the level's ENEMY_ALL > ENEMY_ALL_TANKS.
    int ENEMY_ALL_TANKS = 0;
    int ALLLEVEL = 0;             // the level's quota of kills
    int TypeDIFICTULY_TANKS = 0;  // difficulty of the next tank, 1..5 (else none)

private:
    int TypeTank = 0;  // type of the next tank, 1..3 (else none)

public:
    int TYPE_TANKS = 0;  // spawn profile, 0..14

    // Lowers ALLLEVEL by 1 (for scene bindings; the game never calls it).
    void DiscreminatTank();

    // One profile: TypeTank drawn from [type_lo, type_hi), then
    // TypeDIFICTULY_TANKS from [dif_lo, dif_hi); a range of one value is a
    // fixed value (no draw).
    struct Profile {
        int type_lo, type_hi, dif_lo, dif_hi;
    };
    static constexpr int profile_count = 15;
    static const Profile& profile(int index);  // index 0..14
    // Template index for difficulty D and type T, or -1 when either is out of range.
    static int template_index(int difficulty, int type);
    // Sets TypeTank and TypeDIFICTULY_TANKS from the profile (no change
    // outside 0..14).
    void draw_kind();
    int type_tank() const { return TypeTank; }

    // Height of a spawned tank's root (its hull's middle).
    static constexpr float spawn_height = 0.515f;
    // A tank's hull (its solid collider tagged "Enemy" or "Player") within
    // this distance of the point stands on it: a tank spawned there would be
    // pushed up onto that one. Half a cell: a hull farther off overlaps the
    // new one by less than a hull's height, so the two are pushed apart
    // sideways instead.
    static constexpr float spawn_clearance = 0.5f;
    // Some tank's hull lies within spawn_clearance of `at` (at hull height).
    static bool point_occupied(glm::vec3 at);

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void spawn_attempt();
    bool warned_short_list_ = false;
};

}  // namespace treadfire
