// SPDX-License-Identifier: MIT
#include "weapons/HitRules.hpp"

#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameManager.hpp"
#include "level/LevelState.hpp"
#include "player/TankController.hpp"

namespace treadfire {

namespace {

// The behaviour on the struck object, or on its parents (a hull collider
// without a body of its own reports its own object).
template <class T>
T* find_on(engine::GameObject& other) {
    // The struck object itself takes precedence over its parents.
    if (T* t = other.get_component<T>()) return t;
    return other.get_component_in_parent<T>();
}

}  // namespace

// Picks one branch by tag and runs the explosion callback before the victim's reaction, so the
// shell still goes off when the tagged object lacks the expected behaviour. A tank counts only if
// its tag matches the side; an "Enemy" struck by a shell meant for the player falls through to the
// destroyAnyway case.
void apply_hit_rules(engine::GameObject* other, Target side, int power, bool destroyAnyway,
                     const std::function<void()>& explode) {
    if (!other) {
        if (destroyAnyway) explode();
        return;
    }
    if (side == Target::Enemy && other->compare_tag("Enemy")) {
        explode();
        if (auto* enemy = find_on<EnemyAI>(*other)) enemy->AddDamage(power);
    } else if (side == Target::Player && other->compare_tag("Player")) {
        level_state(other->world()).SNAKE_MODE = 1;
        explode();
        if (auto* tank = find_on<TankController>(*other)) tank->AddDamage(power);
    } else if (other->compare_tag("Breakable")) {
        explode();
        if (auto* b = find_on<BreakableObject>(*other)) b->StartBreak();
    } else if (other->compare_tag("Bricks")) {
        explode();
        // A brick loses one point per hit whatever the shell's power; only tanks receive that
        // value.
        if (auto* b = find_on<Brick>(*other)) b->Add_Damage_Brick(1);
    } else if (other->compare_tag("Explosive")) {
        explode();
        if (auto* b = find_on<ExplosiveBarrel>(*other)) b->Explode();
    } else if (destroyAnyway) {
        explode();
    }
}

void play_hit_sound(engine::AudioSource* source, bool sound_on, const engine::GameObject& other,
                    const std::vector<engine::AudioClipPtr>& clips) {
    if (!source || !sound_on) return;
    if (other.compare_tag("Enemy") || other.compare_tag("Bound") || other.compare_tag("Player")) {
        // With an empty list the source keeps the clip it already has.
        if (!clips.empty()) source->clip = clips[0];
    } else if (other.compare_tag("Bricks")) {
        if (clips.size() > 1) source->clip = clips[1];
    }
    // Also reached for other tags, which play whichever clip was set last.
    source->play();
}

void face_rebound(engine::Transform& shell, const engine::RigidBody* body) {
    if (!body) return;
    glm::vec3 v = body->velocity();
    // A body at rest has no direction to face, so the shell keeps its rotation.
    if (glm::dot(v, v) > 0.0f) shell.set_rotation(engine::math::look_rotation(v));
}

}  // namespace treadfire
