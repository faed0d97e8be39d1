// SPDX-License-Identifier: MIT
#include "weapons/BounceBullet.hpp"

#include "weapons/HitRules.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire {

// Launches a gun-fired shell, counts its border bounces and passes its other contacts to the hit
// rules of the base class. The gun calls StartMove before this hook, which then caches the body
// and audio source that the contact hooks use and starts the 8 s lifetime.
void BounceBullet::on_start() {
    RB = game_object().get_component<engine::RigidBody>();
    sound_m = prefs().get_int(keys::sound_enabled, sound_m);
    AuSo = game_object().get_component<engine::AudioSource>();
    world().destroy(&game_object(), 8.0f);
}

void BounceBullet::StartMove(Target t) {
    // Stores the side and sets the layer before the push, so the shell is on its side's layer when
    // it starts to move.
    BaseBullet::StartMove(t);
    // The gun launches before the start hook, so the body is looked up here.
    if (auto* rb = game_object().get_component<engine::RigidBody>()) {
        glm::vec3 f = transform().forward();
        if (glm::dot(f, f) > 0.0f) rb->add_force(glm::normalize(f) * static_cast<float>(speed));
    }
}

void BounceBullet::on_contact_begin(const engine::Collision& c) {
    engine::GameObject* other = c.game_object;
    if (!other) return;
    play_hit_sound(AuSo.get(), sound_m == 1, *other, Hitaudio);
    if (!other->compare_tag("Bound")) {
        CheckCollisionWithGameObjects(c, false);
        return;
    }
    // The test is for exactly 0, so a further border contact after the explosion takes the count
    // to -1 and does not explode the shell again.
    if (--bounces == 0) Explode();
}

void BounceBullet::on_contact_end(const engine::Collision& c) {
    if (!c.game_object || !c.game_object->compare_tag("Bound")) return;
    // Turns the model to the new flight direction, which is known only once the border has been
    // left.
    face_rebound(transform(), RB.get());
}

void BounceBullet::inspect(engine::Inspector& in) {
    BaseBullet::inspect(in);
    in.field("bounces", bounces);
    in.field("sound_m", sound_m);
}

}  // namespace treadfire
