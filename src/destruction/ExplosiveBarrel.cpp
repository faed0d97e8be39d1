// SPDX-License-Identifier: MIT
#include "destruction/ExplosiveBarrel.hpp"

#include "destruction/BreakableObject.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// Carries a barrel from its first hit to its removal. Explode raises the exploded flag, spawns the
// effect, hides the mesh, switches off the solid boxes and plays the clip and sound, leaving the
// object in the world for 3 s. During that time on_trigger_enter deals the damage; until the flag
// is up it ignores whatever enters.
void ExplosiveBarrel::Explode() {
    exploded = true;
    auto& w = world();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, transform().position()), 2.0f);
    if (auto* r = game_object().get_component<engine::MeshRenderer>()) r->set_enabled(false);
    // The solid barrel goes; the blast trigger on the same object stays.
    for (auto* box : game_object().get_components<engine::BoxCollider>())
        if (!box->is_trigger()) box->set_enabled(false);
    if (auto* a = game_object().get_component<engine::Animation>()) a->play("explosion_collider");
    if (auto* s = game_object().get_component<engine::AudioSource>()) s->play();
    w.destroy(&game_object(), 3.0f);
}

void ExplosiveBarrel::on_trigger_enter(engine::Collider& other) {
    if (!exploded) return;
    engine::GameObject& o = other.game_object();
    // The tag is read from the collider's own object, but the tank scripts are looked up one level
    // higher; a tagged tank collider without a parent takes no damage.
    engine::Transform* up = o.transform().parent();
    engine::GameObject* parent = up ? &up->game_object() : nullptr;
    if (o.compare_tag("Player")) {
        if (parent)
            if (auto* tank = parent->get_component<TankController>()) tank->AddDamage(power);
    } else if (o.compare_tag("Enemy")) {
        if (parent)
            if (auto* enemy = parent->get_component<EnemyAI>()) {
                enemy->lifes -= power;
                // With power 1, an enemy at lifes 1 drops to 0 and explodes; later entries lower
                // lifes further, but EnemyAI::Explode ignores repeats.
                if (enemy->lifes <= 0) enemy->Explode();
            }
    } else if (o.compare_tag("Breakable")) {
        if (auto* b = o.get_component<BreakableObject>()) b->StartBreak();
    }
}

void ExplosiveBarrel::inspect(engine::Inspector& in) {
    in.field("power", power);
    in.field("exploded", exploded);
}

}  // namespace treadfire
