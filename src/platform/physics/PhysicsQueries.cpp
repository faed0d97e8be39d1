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

// Answers ray casts and sphere overlaps from Bullet's broadphase and the per-collider entries.
// Both queries reject unusable input, flush pending structure changes, gather candidates, and
// filter them by layer mask and trigger flag. A closest-hit ray takes the pruned tree walk, an
// all-hits ray takes Bullet's own ray test, and both report into the same callback. An overlap
// uses the broadphase only to find candidates and lets each collider's own geometry decide.
constexpr float kMaxRay = 10000.0f;
// How far before a tree node's box a hit could still lie: the boxes hold
// their shapes with margins, and the narrow test's tolerance is far smaller.
constexpr float kRaySlack = 0.05f;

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

    // Coarse filter per broadphase proxy. A compound body has one proxy for all its solids, so
    // passing here does not settle the layer of the solid that gets hit; addSingleResult checks
    // that again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
        const Handle* h = handle_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!h) return false;
        return triggers || !h->trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // For a compound shape Bullet puts the child index in m_triangleIndex, which entry_of uses
        // to pick the solid. Without shape info, -1 still resolves static colliders, triggers and
        // bodies with a single solid.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = entry_of(handle_of(r.m_collisionObject), index);
        // A refused hit returns the fraction unchanged, so it does not shorten the ray and
        // colliders behind it can still be found.
        if (!e || !e->live || !(mask & (1u << e->layer)) || (e->trigger && !triggers))
            return m_closestHitFraction;
        glm::vec3 n = to_glm(normal_in_world ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() *
                                                   r.m_hitNormalLocal);
        // The fraction stays untouched here; lowering it would cut off the farther hits this mode
        // must collect.
        if (all) {
            hits.push_back({e, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        // Strictly less, so of two hits at the same fraction the first one reported stays. The
        // list never holds more than one record in this mode.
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

// Bullet's world ray test walks the whole tree along the ray and runs the
// exact test on every shape it passes, however far beyond the first hit; a
// ray across the arena passes hundreds. This is the same walk (both trees,
// the same order, the same exact test with the same arguments) that skips
// the boxes lying wholly past the nearest hit so far. A skipped shape could
// only report a farther hit, which the callback would refuse, so the answer
// is Bullet's to the bit.
void closest_ray(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                 RayCallback& cb, std::vector<const btDbvtNode*>& stack) {
    btTransform from_t, to_t;
    from_t.setIdentity();
    from_t.setOrigin(from);
    to_t.setIdentity();
    to_t.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inv;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse in place of a division by zero. The sign picks the
        // box corner the ray meets first on that axis: for direction (0, 0, -1), signs[2] is 1 and
        // the near z plane comes from Maxs.
        inv[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        signs[i] = inv[i] < 0.0;
    }
    const btScalar length = dir.dot(to - from);
    btVector3 bounds[2];
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        stack.assign(1, set.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            // Recomputed for each node, because a hit in either tree shortens the rest of the
            // walk. With length 100 and a nearest hit at fraction 0.25, boxes starting past 25.05
            // are skipped; before any hit, the cap keeps reach at 100.
            const btScalar reach = std::min(length, cb.m_closestHitFraction * length + kRaySlack);
            bounds[0] = node->volume.Mins();
            bounds[1] = node->volume.Maxs();
            btScalar tmin = 1.0f;
            if (!btRayAabb2(from, inv, signs, bounds, tmin, 0.0f, reach)) continue;
            if (node->isinternal()) {
                // The last child pushed is visited first. Visiting order matters because it
                // decides which of two equally near hits is kept.
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            if (cb.m_closestHitFraction == btScalar(0.0f)) continue;  // Bullet stops here too
            auto* o = static_cast<btCollisionObject*>(
                static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
            if (cb.needsCollision(o->getBroadphaseHandle()))
                btCollisionWorld::rayTestSingle(from_t, to_t, o, o->getCollisionShape(),
                                                o->getWorldTransform(), cb);
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::flush() {
    if (structure_dirty) sync_in(false);
}

std::vector<RaycastHit> PhysicsWorld::Impl::ray(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, std::uint32_t mask,
                                                bool triggers, bool all) {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    // The negated comparisons also catch NaN, which fails every ordered comparison. Summing the
    // origin tests it in one go, since an infinite or NaN component makes the sum non-finite.
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z) ||
        !(max_distance > 0.0f))
        return out;
    flush();
    float dist = std::min(max_distance, kMaxRay);
    glm::vec3 dir = direction / len;
    glm::vec3 to = origin + dir * dist;
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.all = all;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    if (all)
        world.rayTest(to_bt(origin), to_bt(to), cb);
    else
        closest_ray(broadphase, to_bt(origin), to_bt(to), cb, ray_stack);
    for (const RayHitRecord& h : cb.hits) {
        RaycastHit hit;
        hit.collider = h.entry->collider;
        hit.rigidbody = h.entry->owner_rb;
        hit.game_object =
            hit.rigidbody ? &hit.rigidbody->game_object() : &hit.collider->game_object();
        // Fractions run along the clamped segment, so they scale by dist and not by max_distance:
        // 0.2 of a 50 unit ray is 10 units, whatever the length of the direction passed in.
        hit.distance = h.fraction * dist;
        hit.point = origin + dir * hit.distance;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        hit.normal = glm::length(h.normal) > 0.0f ? glm::normalize(h.normal) : h.normal;
        out.push_back(hit);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::Impl::overlap(glm::vec3 centre, float radius,
                                                   std::uint32_t mask, bool triggers) {
    std::vector<Collider*> out;
    // A radius of zero is accepted and tests a single point; negative and NaN radii give an empty
    // result.
    if (!(radius >= 0.0f) || !std::isfinite(radius) ||
        !std::isfinite(centre.x + centre.y + centre.z))
        return out;
    flush();
    AabbCollector cb;
    broadphase.aabbTest(to_bt(centre - glm::vec3(radius)), to_bt(centre + glm::vec3(radius)), cb);
    std::vector<ColliderEntry*> hits;
    auto test = [&](ColliderEntry* e) {
        if (!e || !e->live || (e->trigger && !triggers) || !(mask & (1u << e->layer))) return;
        // The box query lets through more than the sphere does: with radius 1, a small collider at
        // offset (0.9, 0.9, 0.9) is inside the box but about 1.56 away, and is dropped here.
        if (e->collider->geometry().overlaps_sphere(centre, radius)) hits.push_back(e);
    };
    for (const btCollisionObject* o : cb.found) {
        const Handle* h = handle_of(o);
        if (!h) continue;
        // The collider must be checked before the body: a trigger riding on a body has both set,
        // and taking the body first would test its solids in place of the trigger.
        if (h->collider)
            test(h->collider);
        else if (h->body)
            for (ColliderEntry* s : h->body->solids) test(s);
    }
    // Sorting by joining order makes the result independent of the tree's layout and puts repeated
    // entries side by side, which std::unique needs.
    std::sort(hits.begin(), hits.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (ColliderEntry* e : hits) out.push_back(e->collider);
    return out;
}

}  // namespace engine
