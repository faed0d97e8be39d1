// SPDX-License-Identifier: MIT
#pragma once
// Internal to the physics layer: the state behind PhysicsWorld. Its members
// are defined by concern: PhysicsStep.cpp (the Bullet world and the step),
// PhysicsPlacement.cpp (colliders and bodies joining, leaving and getting
// their Bullet objects), PhysicsBodySync.cpp (pending changes in, poses
// out), PhysicsContacts.cpp (pairs and their hooks) and PhysicsQueries.cpp.
// Game code never includes this.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Bounds.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "platform/physics/PhysicsEntries.hpp"

namespace engine {

class GameObject;
struct PhysicsMaterial;

namespace detail {

// Bullet's speculative contacts stop a fast body short of a wall and take
// the gap out of its rebound, so bouncy shells come back slow. Swept motion
// clamping (CCD) alone keeps them out of walls and bounces them fully.
//
// Removing a body also searches Bullet's list of moving bodies from the
// start; this world remembers where each one sits instead, and removes it
// the same way (the last one takes its place), so removals stay cheap and
// the list ends up exactly as Bullet would leave it.
struct SweptWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    void remember(btRigidBody* body);
    std::unordered_map<const btRigidBody*, int> moving_index_;
};

// Bullet's hashed pair cache finds the pairs of a proxy that leaves by
// walking every pair in the world, twice per removal. This one also keeps
// each proxy's partners and visits only those, in the order Bullet's walk
// would (array order, with the last pair moving into each freed place), so
// the pair and contact-manifold lists end up exactly as before.
struct IndexedPairCache : btHashedOverlappingPairCache {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Places in the pair array of the proxy's pairs, lowest first.
    std::vector<int> pair_indices(btBroadphaseProxy* proxy);
    // Each proxy's partners, in no order (a pair is added once, so no
    // repeats); a list per proxy rather than a set per pair keeps pair
    // churn inside the step from allocating.
    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    using ColliderEntry = detail::ColliderEntry;
    using BodyEntry = detail::BodyEntry;
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        ColliderEntry* a = nullptr;  // the lower serial
        ColliderEntry* b = nullptr;
        bool trigger = false;
        bool a_open = false;  // side a got its begin/enter and no end yet
        bool b_open = false;
        std::vector<ContactPoint> contacts;  // normals toward a
        glm::vec3 rel{0.0f};                 // a's velocity minus b's
    };
    enum class Kind { Begin, Stay, End };
    struct Event {
        Kind kind;
        Key key;
        Pair data;  // for ends: a snapshot, since the pair has gone
    };
    struct Touch {
        Key key;
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        // Its points: touch_points[first, last) (none for triggers).
        std::size_t first = 0, last = 0;
    };

    Impl();
    ~Impl();

    // Bullet fills its contact and pair-algorithm pools at start-up (4,096
    // of each, about 4 MB, every page touched); an arena needs far fewer, and
    // past the pool Bullet allocates on the heap with the same results.
    static btDefaultCollisionConstructionInfo pool_sizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    btDefaultCollisionConfiguration config{pool_sizes()};
    btCollisionDispatcher dispatcher{&config};
    detail::IndexedPairCache pair_cache;
    btDbvtBroadphase broadphase{&pair_cache};
    btSequentialImpulseConstraintSolver solver;
    detail::SweptWorld world{&dispatcher, &broadphase, &solver, &config};
    detail::LayerFilter filter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float last_dt = 0.02f;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;
    std::uint64_t next_serial = 1;
    bool structure_dirty = false;
    bool delivering = false;  // hooks of a step run now: leaving colliders queue their ends
    bool syncing = false;
    bool quiet = false;
    std::map<Key, Pair> pairs;
    // The keys of `pairs` turned round (b, a), so the pairs a collider is in
    // as its second side are found without walking every pair.
    std::set<Key> pairs_by_b;
    std::vector<Event> queued;
    // One entry per contact point of a step, grouped by pair in collect();
    // kept between steps for its capacity.
    struct TouchPoint {
        Key key;
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        ContactPoint point;
    };
    std::vector<TouchPoint> touch_points;
    // The step's touching pairs in key order; kept for its capacity, and
    // each pair's contacts are copied into the vector it already holds.
    std::vector<Touch> touches;
    // The colliders that name each rigid body component as theirs.
    std::unordered_map<const RigidBody*, std::vector<ColliderEntry*>> by_owner_rb;

    // Anything a query could see changed (see PhysicsWorld::state_version).
    std::uint64_t version = 1;
    // Where colliders appeared, went or moved, kept once someone asks
    // (PhysicsWorld::changes_since); entry i has number journal_base + i.
    struct Change {
        Bounds box;
        std::uint32_t layers;
    };
    bool journal_on = false;
    // Only layers someone asked about are kept: moving shells and tanks are
    // not written down for a reader of walls.
    std::uint32_t journal_layers = 0;
    std::uint64_t journal_base = 0;
    std::vector<Change> journal;
    void note(const ColliderEntry* e);
    void note(const ColliderEntry* e, int layer);

    // ---- the step (PhysicsStep.cpp)
    void step(float dt);
    void set_gravity(glm::vec3 g);

    // ---- joining, leaving, Bullet objects (PhysicsPlacement.cpp)
    void join_collider(Collider& c);
    void leave_collider(Collider& c);
    void unplace(ColliderEntry* e);
    void join_body(RigidBody& rb);
    void mark_subtree(GameObject& o);
    void leave_body(RigidBody& rb);
    void detach_body(RigidBody& rb);
    void set_owner_rb(ColliderEntry* e, RigidBody* rb);
    BodyEntry* resolve_owner(Collider& c);
    void rejoin(ColliderEntry* e);
    void refresh_geometry(ColliderEntry* e);
    void build_shape(ColliderEntry* e);
    void set_material(btCollisionObject& o, const PhysicsMaterial& m);
    void add_object(ColliderEntry* e);
    void place(ColliderEntry* e);
    void reshape(ColliderEntry* e);
    void apply_props(BodyEntry& b);
    btTransform body_pose(BodyEntry& b);
    btTransform local_of(const btTransform& body, ColliderEntry* s);
    void rebuild_body(BodyEntry& b);

    // ---- sync (PhysicsBodySync.cpp)
    void compact();
    void sync_in(bool transforms);
    void move_child(ColliderEntry* e);
    void teleport(BodyEntry& b);
    void apply_rotation_move(BodyEntry& b);
    void write_back();

    // ---- contacts and their hooks (PhysicsContacts.cpp)
    glm::vec3 velocity_of(const ColliderEntry* e) const;
    // Fills touches: the step's touching pairs, in key order.
    void collect();
    void deliver_step();
    void flush_queued();
    void run(Event& ev);
    void depart_pairs(ColliderEntry* e);
    void add_pair(const Key& key, Pair p);
    std::map<Key, Pair>::iterator erase_pair(std::map<Key, Pair>::iterator it);
    bool has_listeners(const ColliderEntry* self) const;
    void deliver(ColliderEntry* self, ColliderEntry* other, Kind kind, const Pair& p, bool flip);

    // ---- queries (PhysicsQueries.cpp)
    void flush();
    std::vector<RaycastHit> ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                std::uint32_t mask, bool triggers, bool all);
    std::vector<Collider*> overlap(glm::vec3 centre, float radius, std::uint32_t mask,
                                   bool triggers);
    std::vector<const btDbvtNode*> ray_stack;  // kept between rays for its capacity
};

}  // namespace engine
