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
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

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
struct SweptWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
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
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points;
    };

    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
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
    std::vector<Event> queued;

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
    std::map<Key, Touch> collect();
    void deliver_step(std::map<Key, Touch> now);
    void flush_queued();
    void run(Event& ev);
    void depart_pairs(ColliderEntry* e);
    bool has_listeners(const ColliderEntry* self) const;
    void deliver(ColliderEntry* self, ColliderEntry* other, Kind kind, const Pair& p, bool flip);

    // ---- queries (PhysicsQueries.cpp)
    void flush();
    std::vector<RaycastHit> ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                std::uint32_t mask, bool triggers, bool all);
    std::vector<Collider*> overlap(glm::vec3 centre, float radius, std::uint32_t mask,
                                   bool triggers);
};

}  // namespace engine
