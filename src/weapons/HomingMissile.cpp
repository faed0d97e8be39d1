// SPDX-License-Identifier: MIT
#include "weapons/HomingMissile.hpp"

#include <algorithm>
#include <vector>

#include "enemies/EnemyAI.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/RigidBody.hpp"

namespace treadfire {

// Chooses a target at launch, then sets the velocity along the nose in each physics step while
// turning the body toward that target. Contact, fuse and loss of the target can each end the
// flight. They share isActive, which the launch sets and whichever comes first clears before
// exploding, so the others find it false and do nothing.
void HomingMissile::StartMove(Target t) {
    BaseBullet::StartMove(t);
    if (target == Target::Enemy)
        targetTransform = getTargetTransform();
    else
        targetTransform = world().find_with_tag("Player");
    // Remembers that there was a target at launch. An empty reference later then means the target
    // was removed, whereas a missile that never had one flies straight on until contact or the
    // fuse.
    targetFound = static_cast<bool>(targetTransform);
    isActive = true;
    start_sequence("ExplodeAfterSeconds", ExplodeAfterSeconds(lifeTime));
}

engine::GameObject* HomingMissile::getTargetTransform() {
    glm::vec3 f = transform().forward();
    glm::vec3 here = transform().position();
    // The cheap tests first; then nearest first, so the rays stop at the
    // first enemy in sight (the nearest one, the earlier on a tie).
    struct Candidate {
        float sq;
        EnemyAI* enemy;
    };
    std::vector<Candidate> ahead, behind;
    for (EnemyAI* enemy : world().find_objects_of_type<EnemyAI>()) {
        glm::vec3 d = enemy->transform().position() - here;
        float sq = glm::dot(d, d);
        // Both sides are squared: 1000 means a reach of about 31.6 units, so an enemy 31 away
        // (961) passes and one 32 away (1024) does not.
        if (!(sq < maxDistance) || !enemy->isEnemyAlive()) continue;
        (glm::dot(f, d) >= 0.0f ? ahead : behind).push_back({sq, enemy});
    }
    // The whole front list is tried before the rear one, so a visible enemy 30 units ahead is
    // chosen over one 5 units behind.
    for (std::vector<Candidate>* side : {&ahead, &behind}) {
        std::stable_sort(side->begin(), side->end(),
                         [](const Candidate& a, const Candidate& b) { return a.sq < b.sq; });
        for (const Candidate& c : *side)
            if (isTargetVisible(c.enemy->transform().position() - here))
                return &c.enemy->game_object();
    }
    return nullptr;
}

bool HomingMissile::isTargetVisible(glm::vec3 directionToTarget) const {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return false;
    engine::RaycastHit hit;
    // All layers except IgnoreRaycast, so walls and other obstacles can block the view.
    std::uint32_t mask = engine::Layers::all & ~(1u << engine::Layers::IgnoreRaycast);
    if (!physics->raycast(transform().position(), directionToTarget, 10000.0f, mask, hit))
        return false;
    // The hull collider or the tank that owns it may carry the tag.
    return (hit.collider && hit.collider->game_object().compare_tag("Enemy")) ||
           (hit.game_object && hit.game_object->compare_tag("Enemy"));
}

engine::Sequence HomingMissile::ExplodeAfterSeconds(float seconds) {
    co_await engine::wait_seconds(seconds);
    // The missile may have exploded during the wait, in which case the fuse must not set it off
    // again.
    if (isActive) {
        isActive = false;
        Explode();
    }
}

void HomingMissile::on_physics_step() {
    if (!isActive) return;
    auto* rb = game_object().get_component<engine::RigidBody>();
    // Assigned anew each step, so turning the body is enough to steer. The step time scales the
    // speed: 100 with a step of 0.02 s gives 2 units per second.
    if (rb) rb->set_velocity(transform().forward() * static_cast<float>(speed) * time().delta_time);
    if (engine::GameObject* goal = targetTransform.get()) {
        glm::vec3 to = goal->transform().position() - transform().position();
        // A zero offset has no direction to look along, so the turn is skipped.
        if (glm::dot(to, to) > 0.0f && rb) {
            glm::quat want = engine::math::look_rotation(to);
            // With turn at 7, facing a target 90 degrees off takes 13 steps, the last one covering
            // the remaining 6.
            rb->move_rotation(engine::math::rotate_towards(transform().rotation(), want, turn));
        }
    } else if (targetFound) {
        isActive = false;
        Explode();
    }
}

void HomingMissile::on_contact_begin(const engine::Collision& c) {
    if (!isActive) return;
    isActive = false;
    // Passing true makes untagged obstacles set the missile off too, not just victims.
    CheckCollisionWithGameObjects(c, true);
}

void HomingMissile::inspect(engine::Inspector& in) {
    BaseBullet::inspect(in);
    in.field("lifeTime", lifeTime);
    in.field("isActive", isActive);
    in.field("targetFound", targetFound);
    in.field("target_object", targetTransform ? targetTransform->name() : std::string());
}

}  // namespace treadfire
