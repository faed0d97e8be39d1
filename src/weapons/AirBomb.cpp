// SPDX-License-Identifier: MIT
#include "weapons/AirBomb.hpp"

#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameManager.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

// Runs a bomb that explodes at its first contact and then harms what enters its triggers. The
// start caches the body, the audio source and the sound setting; the first contact calls Explode2,
// which stops the bomb, hides its model and starts the blast animation. The exploded flag links
// the two phases: it blocks a second blast and lets trigger hits count only after the first.
void AirBomb::on_start() {
    RB = game_object().get_component<engine::RigidBody>();
    // Read once, so changing the setting later does not affect this bomb. A setting that was never
    // stored counts as off.
    sound_m = prefs().get_int(keys::sound_enabled, 0);
    AuSo = game_object().get_component<engine::AudioSource>();
    world().destroy(&game_object(), 10.0f);
}

void AirBomb::on_contact_begin(const engine::Collision&) {
    // Only the first contact explodes; the bomb keeps touching the ground.
    if (exploded) return;
    Explode2();
    if (engine::AudioSource* s = AuSo.get(); s && sound_m == 1) s->play();
}

void AirBomb::Explode2() {
    level_state().SNAKE_MODE = 1;
    exploded = true;
    engine::World& w = world();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, transform().position()), 2.0f);
    if (engine::MeshRenderer* r = airbombmodel.get()) {
        if (auto* m = r->game_object().get_component<engine::MeshRenderer>()) m->set_enabled(false);
    }
    if (engine::BoxCollider* b = boxcol.get()) {
        if (auto* c = b->game_object().get_component<engine::BoxCollider>()) c->set_enabled(false);
    }
    // The blast stands where the bomb landed.
    if (engine::RigidBody* rb = RB.get()) {
        rb->set_velocity(glm::vec3(0.0f));
        rb->set_kinematic(true);
    }
    if (auto* anim = game_object().get_component<engine::Animation>())
        anim->play("explosion_colliderBigExp");
    // Leaves the blast three seconds to play out; the ten-second removal set at the start covers a
    // bomb that touches nothing.
    w.destroy(&game_object(), 3.0f);
}

void AirBomb::on_trigger_enter(engine::Collider& other) {
    if (!exploded) return;
    engine::GameObject& o = other.game_object();
    if (o.compare_tag("Enemy")) {
        engine::Transform* parent = o.transform().parent();
        // The tagged collider may sit on a child of the tank, so the direct parent is tried first
        // and the wider search is the fallback. With 2 lifes left and a power of 2, the count
        // reaches 0 and the enemy explodes.
        EnemyAI* enemy = parent ? parent->game_object().get_component<EnemyAI>() : nullptr;
        if (!enemy) enemy = o.get_component_in_parent<EnemyAI>();
        if (enemy) {
            enemy->lifes -= power;
            if (enemy->lifes <= 0) enemy->Explode();
        }
    } else if (o.compare_tag("Breakable")) {
        if (auto* b = o.get_component<BreakableObject>()) b->StartBreak();
    } else if (o.compare_tag("Bricks")) {
        if (auto* b = o.get_component<Brick>()) b->Add_Damage_Brick(0);
    }
}

void AirBomb::inspect(engine::Inspector& in) {
    in.field("power", power);
    in.field("exploded", exploded);
    in.field("sound_m", sound_m);
}

}  // namespace treadfire
