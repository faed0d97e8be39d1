// SPDX-License-Identifier: MIT
#include "weapons/BaseBullet.hpp"

#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameManager.hpp"
#include "level/LevelTally.hpp"
#include "player/TankController.hpp"
#include "weapons/HitRules.hpp"

namespace treadfire {

namespace {

// Holds what shells share from launch to removal. StartMove stores whom the shell is meant for and
// picks the matching layer; a collision is passed on to the hit rules together with Explode as a
// callback. Explode then stops the shell and uses the two recursive helpers to switch off the
// meshes and colliders of the whole object tree, since the shell stays in the world for a short
// while before it is removed.
void hide_meshes(engine::GameObject& object) {
    for (auto* r : object.get_components<engine::MeshRenderer>()) r->set_enabled(false);
    for (engine::Transform* child : object.transform().children())
        hide_meshes(child->game_object());
}

// Covers every collider on the object and all its descendants, so a spent shell cannot hit
// anything while it waits for removal.
void disable_colliders(engine::GameObject& object) {
    for (auto* c : object.get_components<engine::Collider>()) c->set_enabled(false);
    for (engine::Transform* child : object.transform().children())
        disable_colliders(child->game_object());
}

}  // namespace

void BaseBullet::StartMove(Target t) {
    target = t;
    SetLayer();
}

// The vector is ignored here; this overload does the same as the one without it.
void BaseBullet::StartMove(Target t, glm::vec3) {
    target = t;
    SetLayer();
}

// The layer is named after the shooter, not the target: a shell meant for enemies is a
// PlayerBullet. Any other target value leaves the layer as it was.
void BaseBullet::SetLayer() {
    if (target == Target::Enemy)
        game_object().set_layer("PlayerBullet");
    else if (target == Target::Player)
        game_object().set_layer("EnemyBullet");
}

void BaseBullet::CheckCollisionWithGameObjects(const engine::Collision& contact,
                                               bool destroyAnyway) {
    CheckCollisionWithGameObjects(contact.game_object, destroyAnyway);
}

// The hit is counted before the rules run, whatever they decide about the shell. A null object is
// never counted but is still passed on to the rules.
void BaseBullet::CheckCollisionWithGameObjects(engine::GameObject* other, bool destroyAnyway) {
    // The player's accuracy counts the shells that struck an enemy.
    if (target == Target::Enemy && other && other->compare_tag("Enemy"))
        if (auto* tally = LevelTally::of(world())) tally->enemy_hit();
    // Explode is handed over as a callback, so the rules decide whether this hit ends the shell.
    apply_hit_rules(other, target, power, destroyAnyway, [this] { Explode(); });
}

void BaseBullet::Explode() {
    // Ends the sequences running on this behaviour first, so none of them goes on steering a shell
    // that has exploded.
    stop_all_sequences();
    engine::GameObject& self = game_object();
    disable_colliders(self);
    if (auto* rb = self.get_component<engine::RigidBody>()) {
        // Clears the speed before the body is put to sleep, so it has none left if something wakes
        // it.
        rb->set_velocity(glm::vec3(0.0f));
        rb->sleep();
    }
    engine::World& w = world();
    // Spawned as a separate object, so hiding the shell below does not hide the explosion, and its
    // 3 s outlast the shell's 2 s.
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, transform().position()), 3.0f);
    hide_meshes(self);
    w.destroy(&self, 2.0f);
}

void BaseBullet::inspect(engine::Inspector& in) {
    in.field("speed", speed);
    in.field("power", power);
    in.field("target", target);
}

}  // namespace treadfire
