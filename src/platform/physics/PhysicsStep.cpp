// SPDX-License-Identifier: MIT
// The Bullet world behind PhysicsWorld: its tuning, the material and layer
// callbacks it runs, and the fixed step.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/Layers.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/BulletHeap.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// Material combination (see PhysicsMaterial). Objects that are not ours
// (user index -1) keep Bullet's own product rule.
float combine(float a, float b, int ma, int mb, bool friction) {
    if (ma < 0 || mb < 0) {
        float v = a * b;
        return friction ? std::min(v, 10.0f) : v;
    }
    switch (static_cast<MaterialCombine>(std::max(ma, mb))) {
        case MaterialCombine::Average:
            return 0.5f * (a + b);
        case MaterialCombine::Minimum:
            return std::min(a, b);
        case MaterialCombine::Multiply:
            return a * b;
        case MaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a * b;
}
btScalar combined_friction(const btCollisionObject* a, const btCollisionObject* b) {
    return combine(a->getFriction(), b->getFriction(), a->getUserIndex2(), b->getUserIndex2(),
                   true);
}
btScalar combined_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return combine(a->getRestitution(), b->getRestitution(), a->getUserIndex3(), b->getUserIndex3(),
                   false);
}

// Layers are per collider, also inside a compound body.
bool child_pair_allowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
    auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
    if (!e0 || !e1) return true;
    return Layers::table().collides(e0->layer, e1->layer);
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    Handle* h0 = handle_of(static_cast<btCollisionObject*>(p0->m_clientObject));
    Handle* h1 = handle_of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!h0 || !h1) return true;
    if (h0->body && h0->body == h1->body) return false;  // a body and its own triggers
    // Static and kinematic solids never need to meet; triggers see everything.
    return h0->trigger || h1->trigger || h0->dynamic || h1->dynamic;
}

PhysicsWorld::Impl::Impl() {
    BulletHeap::install();
    gCalculateCombinedFrictionCallback = &combined_friction;
    gCalculateCombinedRestitutionCallback = &combined_restitution;
    gCompoundChildShapePairCallback = &child_pair_allowed;
    gCompoundCompoundChildShapePairCallback = &child_pair_allowed;
    // Tuning for a small walled arena at 50 Hz:
    //  - dynamic AABB tree broadphase: no world bounds to choose, and cheap
    //    inserts and removals for the shells that come and go all the time;
    //  - static colliders start asleep and keep their bounds until game
    //    code moves them (no per-step AABB update for hundreds of walls);
    //  - Bullet's sleeping defaults (below 0.8 units/s and 1 rad/s for 2 s);
    //  - 10 solver iterations with split impulse: stacks of crates rest
    //    still at 0.02 s steps; bodies that touch are kept within a 10:1
    //    mass ratio (lighter pieces go on layers that never meet heavy bodies);
    //  - swept tests for fast small bodies, without speculative contacts.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(to_bt(gravity));
    world.getSolverInfo().m_numIterations = 10;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b->body && b->in_world) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->object && c->placed) world.removeCollisionObject(c->object.get());
}

void PhysicsWorld::Impl::step(float dt) {
    if (!(dt > 0.0f)) return;
    if (dt != last_dt) {
        last_dt = dt;
        for (auto& b : bodies)
            if (b->live) b->props_dirty = true;  // drag depends on the step length
    }
    sync_in(true);
    ++version;
    for (auto& b : bodies) {
        b->pre_velocity = to_glm(b->body->getLinearVelocity());
        b->was_active = b->body->isActive();
    }
    world.stepSimulation(dt, 0, dt);
    write_back();
    collect();
    deliver_step();
}

void PhysicsWorld::Impl::set_gravity(glm::vec3 g) {
    gravity = g;
    world.setGravity(to_bt(g));
    for (auto& b : bodies)
        if (b->live && b->rb->use_gravity_) {
            b->body->setGravity(to_bt(g));
            b->body->activate(true);
        }
}

}  // namespace engine
