// SPDX-License-Identifier: MIT
#include "weapons/Bonus_Bullet.hpp"

#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameManager.hpp"
#include "level/PrefKeys.hpp"
#include "player/TankController.hpp"
#include "weapons/HitRules.hpp"

namespace treadfire {

namespace {

// Runs a self-launching shell from its start hook to its explosion. The start hook caches the body
// and audio source, launches the shell and schedules its removal; contacts then either go through
// the shared hit rules or use up a bounce, and both routes can end in Explode. The exploded_ flag,
// set there, makes later contacts do nothing while the object waits to be removed. This helper
// recurses through the children, so the whole model vanishes and stops colliding.
void switch_off(engine::GameObject& object) {
    for (auto* r : object.get_components<engine::MeshRenderer>()) r->set_enabled(false);
    for (auto* c : object.get_components<engine::Collider>()) c->set_enabled(false);
    for (engine::Transform* child : object.transform().children()) switch_off(child->game_object());
}

}  // namespace

void Bonus_Bullet::on_start() {
    RB = game_object().get_component<engine::RigidBody>();
    sound_m = prefs().get_int(keys::sound_enabled, 0);
    AuSo = game_object().get_component<engine::AudioSource>();
    // Must follow the lookup of RB, because the launch pushes through that reference and does
    // nothing while it is empty.
    StartMove2(target);
    world().destroy(&game_object(), 8.0f);
}

void Bonus_Bullet::StartMove2(Target) {
    engine::RigidBody* rb = RB.get();
    glm::vec3 f = transform().forward();
    // The dot product test keeps a zero-length forward vector away from normalize, which would
    // divide by zero.
    if (rb && glm::dot(f, f) > 0.0f) rb->add_force(glm::normalize(f) * static_cast<float>(speed));
}

void Bonus_Bullet::on_contact_begin(const engine::Collision& c) {
    engine::GameObject* other = c.game_object;
    if (!other || exploded_) return;
    // Played before the hit is resolved, so it is heard whether or not this contact sets the shell
    // off.
    play_hit_sound(AuSo.get(), sound_m == 1, *other, Hitaudio);
    if (!other->compare_tag("Bound")) {
        CheckCollisionWithGameObjects(c, false);
        return;
    }
    // Only border contacts get here. With the default 2, the first leaves 1 and the shell flies
    // on; the second leaves 0 and explodes it. A count that starts at 0 goes to -1 and never
    // explodes this way.
    if (--bounces == 0) Explode();
}

void Bonus_Bullet::on_contact_end(const engine::Collision& c) {
    if (!c.game_object || !c.game_object->compare_tag("Bound")) return;
    // Done when the contact ends, since the velocity then already points along the rebound.
    face_rebound(transform(), RB.get());
}

void Bonus_Bullet::CheckCollisionWithGameObjects(const engine::Collision& contact,
                                                 bool destroyAnyway) {
    // Its own side enum numbers the sides as the gun's does.
    apply_hit_rules(contact.game_object, static_cast<::treadfire::Target>(static_cast<int>(target)),
                    power, destroyAnyway, [this] { Explode(); });
}

void Bonus_Bullet::Explode() {
    // Two contacts in one step must not make two explosions.
    if (exploded_) return;
    exploded_ = true;
    stop_all_sequences();
    engine::GameObject& self = game_object();
    switch_off(self);
    if (engine::RigidBody* rb = RB.get()) {
        // The object outlives the explosion by 2 s, so its motion is cleared here and the body put
        // to sleep.
        rb->set_velocity(glm::vec3(0.0f));
        rb->sleep();
    }
    engine::World& w = world();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, transform().position()), 3.0f);
    w.destroy(&self, 2.0f);
}

void Bonus_Bullet::inspect(engine::Inspector& in) {
    in.field("speed", speed);
    in.field("bounces", bounces);
    in.field("power", power);
    in.field("target", static_cast<int>(target));
    in.field("sound_m", sound_m);
}

}  // namespace treadfire
