// SPDX-License-Identifier: MIT
// Ray casts and sphere overlaps against the colliders in the physics world.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// Finds the colliders that a ray or a sphere meets in the Bullet world. Both queries return an
// empty list for unusable input, then call flush() so that pending structure changes are in place
// before Bullet is searched. Bullet hands candidates to a callback: rays take fraction and normal
// from its shape tests, while spheres use it only for bounding boxes and leave the exact test to
// each collider's geometry. Layers and triggers are checked per ColliderEntry, since one Bullet
// object may stand for several colliders.
constexpr float kMaxRay = 10000.0f;

struct RayHitRecord {
    ColliderEntry* entry;
    float fraction;
    glm::vec3 normal;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t mask = 0;
    bool triggers = false;
    bool all = false;
    std::vector<RayHitRecord> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Coarse test on the whole object; addSingleResult repeats it with the layer of the
        // collider that was struck.
        if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
        const Handle* h = handle_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!h) return false;
        return triggers || !h->trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a plain shape has
        // no shape info and gets -1.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = entry_of(handle_of(r.m_collisionObject), index);
        if (!e || !e->live || !(mask & (1u << e->layer)) || (e->trigger && !triggers))
            return m_closestHitFraction;
        glm::vec3 n = to_glm(normal_in_world ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() *
                                                   r.m_hitNormalLocal);
        // m_closestHitFraction stays as it was, so Bullet does not shorten the ray and goes on to
        // report hits further away.
        if (all) {
            hits.push_back({e, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, {e, r.m_hitFraction, n});
        }
        return m_closestHitFraction;
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::flush() {
    if (structure_dirty) sync_in(false);
}

std::vector<RaycastHit> PhysicsWorld::Impl::ray(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, std::uint32_t mask,
                                                bool triggers, bool all) {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z) ||
        !(max_distance > 0.0f))
        return out;
    flush();
    // Also turns an infinite max_distance into a finite end point.
    float dist = std::min(max_distance, kMaxRay);
    glm::vec3 dir = direction / len;
    glm::vec3 to = origin + dir * dist;
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.all = all;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    world.rayTest(to_bt(origin), to_bt(to), cb);
    for (const RayHitRecord& h : cb.hits) {
        RaycastHit hit;
        hit.collider = h.entry->collider;
        // A collider owned by a body reports the body's game object, not its own.
        hit.rigidbody = h.entry->owner_rb;
        hit.game_object =
            hit.rigidbody ? &hit.rigidbody->game_object() : &hit.collider->game_object();
        // The fraction is of the capped length: 0.25 on a ray of 40 units gives 10.
        hit.distance = h.fraction * dist;
        hit.point = origin + dir * hit.distance;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        hit.normal = glm::length(h.normal) > 0.0f ? glm::normalize(h.normal) : h.normal;
        out.push_back(hit);
    }
    // Bullet reports hits in the order of its search, not by distance. Equal distances keep that
    // order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::Impl::overlap(glm::vec3 centre, float radius,
                                                   std::uint32_t mask, bool triggers) {
    std::vector<Collider*> out;
    // Written as a negated comparison so that NaN is refused too; radius 0 is allowed and tests a
    // point.
    if (!(radius >= 0.0f) || !std::isfinite(radius) ||
        !std::isfinite(centre.x + centre.y + centre.z))
        return out;
    flush();
    AabbCollector cb;
    // The box around the sphere also takes in objects near its corners, which the geometry test
    // below weeds out.
    broadphase.aabbTest(to_bt(centre - glm::vec3(radius)), to_bt(centre + glm::vec3(radius)), cb);
    std::vector<ColliderEntry*> hits;
    auto test = [&](ColliderEntry* e) {
        if (!e || !e->live || (e->trigger && !triggers) || !(mask & (1u << e->layer))) return;
        if (e->collider->geometry().overlaps_sphere(centre, radius)) hits.push_back(e);
    };
    for (const btCollisionObject* o : cb.found) {
        const Handle* h = handle_of(o);
        if (!h) continue;
        if (h->collider)
            test(h->collider);
        else if (h->body)
            for (ColliderEntry* s : h->body->solids) test(s);
    }
    // Serial order makes the result independent of the broadphase tree, and puts repeats of an
    // entry side by side, as std::unique needs.
    std::sort(hits.begin(), hits.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (ColliderEntry* e : hits) out.push_back(e->collider);
    return out;
}

}  // namespace engine
