#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/PhysicsEntries.hpp"
#include "platform/physics/RigidBody.hpp"

namespace engine {

using namespace detail;

namespace {

// A contact counts as touching up to this separation: resting bodies hover
// within a few millimetres of what they lie on. Triggers need a real overlap.
constexpr float kContactTouch = 0.01f;
constexpr float kMaxRay = 10000.0f;
constexpr float kMinSize = 1e-4f;

Handle* handle_of(const btCollisionObject* o) {
    return static_cast<Handle*>(o->getUserPointer());
}

int layer_bit(int layer) {
    return static_cast<int>(1u << layer);
}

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
    return LayerMatrix::collides(e0->layer, e1->layer);
}

// Bullet's speculative contacts stop a fast body short of a wall and take
// the gap out of its rebound, so bouncy shells come back slow. Swept motion
// clamping (CCD) alone keeps them out of walls and bounces them fully.
struct SweptWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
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
};

ColliderEntry* entry_of(const Handle* h, int index) {
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (!h->body) return nullptr;
    auto& s = h->body->solids;
    if (s.size() == 1) return s[0];
    if (index >= 0 && static_cast<std::size_t>(index) < s.size())
        return s[static_cast<std::size_t>(index)];
    return nullptr;
}

btTransform pose_of(glm::vec3 p, glm::quat q) {
    return btTransform(to_bt(q), to_bt(p));
}

std::unique_ptr<btCollisionShape> make_shape(const ColliderGeometry& g) {
    std::unique_ptr<btCollisionShape> s;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            s = std::make_unique<btBoxShape>(to_bt(glm::max(g.half_extents, glm::vec3(kMinSize))));
            break;
        case ColliderGeometry::Kind::Sphere:
            s = std::make_unique<btSphereShape>(std::max(g.radius, kMinSize));
            break;
        case ColliderGeometry::Kind::Capsule: {
            float r = std::max(g.radius, kMinSize), h = 2.0f * g.half_height;
            if (g.axis == 0)
                s = std::make_unique<btCapsuleShapeX>(r, h);
            else if (g.axis == 2)
                s = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                s = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return s;
}

float smallest_size(const ColliderGeometry& g) {
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return std::min(g.half_extents.x, std::min(g.half_extents.y, g.half_extents.z));
        default:
            return g.radius;
    }
}

// Speed divided by (1 + drag * dt) per step, in Bullet's (1 - d)^dt form.
float bullet_damping(float drag, float dt) {
    if (!(drag > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

bool is_identity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

// ------------------------------------------------------------------ Impl

struct PhysicsWorld::Impl {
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

    explicit Impl(PhysicsWorld& s) : self(s) {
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
        //    mass ratio (debris never meets tanks, see LayerMatrix);
        //  - swept tests for fast small bodies, without speculative contacts.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(to_bt(gravity));
        world.getSolverInfo().m_numIterations = 10;
    }

    ~Impl() {
        for (auto& b : bodies)
            if (b->body && b->in_world) world.removeRigidBody(b->body.get());
        for (auto& c : colliders)
            if (c->object && c->placed) world.removeCollisionObject(c->object.get());
    }

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float last_dt = 0.02f;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;
    std::uint64_t next_serial = 1;
    std::uint64_t steps = 0;
    bool structure_dirty = false;
    bool delivering = false;  // hooks of a step run now: leaving colliders queue their ends
    bool syncing = false;
    bool quiet = false;
    std::map<Key, Pair> pairs;
    std::vector<Event> queued;

    // ---------------------------------------------------------- joining

    void join_collider(Collider& c) {
        auto e = std::make_unique<ColliderEntry>();
        e->collider = &c;
        e->serial = next_serial++;
        e->trigger = c.is_trigger();
        e->layer = c.game_object().layer();
        e->handle.collider = e.get();
        e->handle.trigger = e->trigger;
        c.entry_ = e.get();
        colliders.push_back(std::move(e));
        structure_dirty = true;
    }

    void leave_collider(Collider& c) {
        ColliderEntry* e = c.entry_;
        c.entry_ = nullptr;
        if (!e) return;
        e->live = false;
        unplace(e);
        depart_pairs(e);
        structure_dirty = true;
    }

    // Takes the collider out of Bullet. A body that held it as a solid leaves
    // the Bullet world until the next sync rebuilds its shape.
    void unplace(ColliderEntry* e) {
        if (!e->placed) return;
        e->placed = false;
        if (e->object) {
            world.removeCollisionObject(e->object.get());
            e->object.reset();
        } else if (BodyEntry* b = e->owner) {
            auto& s = b->solids;
            s.erase(std::remove(s.begin(), s.end(), e), s.end());
            b->shape_dirty = true;
            if (b->in_world) {
                world.removeRigidBody(b->body.get());
                b->in_world = false;
            }
        }
        e->owner = nullptr;
        e->handle.body = nullptr;
    }

    void join_body(RigidBody& rb) {
        auto b = std::make_unique<BodyEntry>();
        b->rb = &rb;
        b->serial = next_serial++;
        b->compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b->compound.get());
        b->body = std::make_unique<btRigidBody>(info);
        b->handle.body = b.get();
        b->handle.dynamic = !rb.kinematic_;
        b->body->setUserPointer(&b->handle);
        b->body->setUserIndex2(0);
        b->body->setUserIndex3(0);
        const Transform& t = rb.transform();
        b->body->setWorldTransform(pose_of(t.position(), t.rotation()));
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        b->version = t.version();
        apply_props(*b);
        b->body->setLinearVelocity(to_bt(rb.velocity_));
        b->body->setAngularVelocity(to_bt(rb.angular_velocity_));
        rb.entry_ = b.get();
        // Colliders below may now belong to this body.
        mark_subtree(rb.game_object());
        bodies.push_back(std::move(b));
        structure_dirty = true;
    }

    void mark_subtree(GameObject& o) {
        for (Collider* c : o.get_components<Collider>())
            if (c->entry_) c->entry_->needs_place = true;
        for (Transform* k : o.transform().children()) mark_subtree(k->game_object());
    }

    void leave_body(RigidBody& rb) {
        BodyEntry* b = rb.entry_;
        rb.entry_ = nullptr;
        if (!b) return;
        rb.velocity_ = to_glm(b->body->getLinearVelocity());
        rb.angular_velocity_ = to_glm(b->body->getAngularVelocity());
        b->live = false;
        if (b->in_world) {
            world.removeRigidBody(b->body.get());
            b->in_world = false;
        }
        for (auto& c : colliders)
            if (c->live && c->owner == b) {
                c->placed = false;
                if (c->object) {
                    world.removeCollisionObject(c->object.get());
                    c->object.reset();
                }
                c->owner = nullptr;
                c->handle.body = nullptr;
                c->needs_place = true;
            }
        b->solids.clear();
        structure_dirty = true;
    }

    void detach_body(RigidBody& rb) {
        for (auto& c : colliders)
            if (c->owner_rb == &rb) c->owner_rb = nullptr;
    }

    // ---------------------------------------------------------- placing

    BodyEntry* resolve_owner(Collider& c) {
        RigidBody* rb = c.attached_rigidbody();
        return rb && rb->entry_ && rb->entry_->live ? rb->entry_ : nullptr;
    }

    void rejoin(ColliderEntry* e) {
        Collider& c = *e->collider;
        leave_collider(c);
        join_collider(c);
    }

    void refresh_geometry(ColliderEntry* e) {
        ColliderGeometry g = e->collider->geometry();
        if (!g.same_size(e->geometry)) e->shape_dirty = true;
        e->geometry = g;
        e->version = e->collider->transform().version();
    }

    void build_shape(ColliderEntry* e) {
        if (e->shape) graveyard.push_back(std::move(e->shape));
        e->shape = make_shape(e->geometry);
        e->shape->setUserPointer(e);
        e->shape_dirty = false;
    }

    void set_material(btCollisionObject& o, const PhysicsMaterial& m) {
        o.setFriction(m.friction);
        o.setRestitution(m.bounciness);
        o.setUserIndex2(static_cast<int>(m.friction_combine));
        o.setUserIndex3(static_cast<int>(m.bounce_combine));
    }

    void add_object(ColliderEntry* e) {
        int mask = static_cast<int>(LayerMatrix::mask(e->layer));
        world.addCollisionObject(e->object.get(), layer_bit(e->layer), mask);
        if (!e->trigger) e->object->setActivationState(ISLAND_SLEEPING);
    }

    void place(ColliderEntry* e) {
        e->needs_place = false;
        BodyEntry* owner = resolve_owner(*e->collider);
        if (e->placed) {
            if (owner != e->owner) rejoin(e);
            return;
        }
        refresh_geometry(e);
        build_shape(e);
        e->owner = owner;
        e->owner_rb = owner ? owner->rb : nullptr;
        e->handle.body = owner;
        e->placed = true;
        if (owner && !e->trigger) {
            owner->solids.push_back(e);
            owner->shape_dirty = true;
            return;
        }
        e->object = std::make_unique<btCollisionObject>();
        e->object->setCollisionShape(e->shape.get());
        e->object->setUserPointer(&e->handle);
        set_material(*e->object, e->collider->physics_material());
        e->object->setWorldTransform(pose_of(e->geometry.position, e->geometry.rotation));
        int flags = e->object->getCollisionFlags();
        if (e->trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT
                           : btCollisionObject::CF_STATIC_OBJECT;
            // Always awake, so that it also meets static colliders.
            e->object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        e->object->setCollisionFlags(flags);
        add_object(e);
    }

    // New shape for a placed collider whose size or material changed.
    void reshape(ColliderEntry* e) {
        build_shape(e);
        if (e->object) {
            world.removeCollisionObject(e->object.get());
            e->object->setCollisionShape(e->shape.get());
            set_material(*e->object, e->collider->physics_material());
            add_object(e);
        } else if (e->owner) {
            e->owner->shape_dirty = true;
        }
    }

    void apply_props(BodyEntry& b) {
        RigidBody& rb = *b.rb;
        btRigidBody& body = *b.body;
        b.handle.dynamic = !rb.kinematic_;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (rb.kinematic_) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setCollisionFlags(flags);
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            btVector3 inertia(0, 0, 0);
            if (b.solids.empty()) {
                float i = 0.4f * rb.mass_ * 0.25f;  // a solid ball of radius 0.5
                inertia.setValue(i, i, i);
            } else {
                body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
            }
            body.setMassProps(rb.mass_, inertia);
            if (body.getActivationState() == DISABLE_DEACTIVATION)
                body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        body.setDamping(bullet_damping(rb.drag_, last_dt),
                        bullet_damping(rb.angular_drag_, last_dt));
        std::uint32_t c = rb.constraints_;
        body.setLinearFactor(btVector3(c & RigidBody::FreezePositionX ? 0.0f : 1.0f,
                                       c & RigidBody::FreezePositionY ? 0.0f : 1.0f,
                                       c & RigidBody::FreezePositionZ ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(c & RigidBody::FreezeRotationX ? 0.0f : 1.0f,
                                        c & RigidBody::FreezeRotationY ? 0.0f : 1.0f,
                                        c & RigidBody::FreezeRotationZ ? 0.0f : 1.0f));
        if (rb.use_gravity_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(to_bt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        float smallest = 0.0f;
        for (ColliderEntry* s : b.solids) {
            float v = smallest_size(s->geometry);
            smallest = smallest == 0.0f ? v : std::min(smallest, v);
        }
        if (rb.continuous_ && !rb.kinematic_ && smallest > 0.0f) {
            body.setCcdMotionThreshold(smallest);
            body.setCcdSweptSphereRadius(0.8f * smallest);
        } else {
            body.setCcdMotionThreshold(0.0f);
            body.setCcdSweptSphereRadius(0.0f);
        }
        if (!b.solids.empty()) set_material(body, b.solids.front()->collider->physics_material());
        b.props_dirty = false;
    }

    btTransform body_pose(BodyEntry& b) {
        const Transform& t = b.rb->transform();
        return pose_of(t.position(), t.rotation());
    }

    btTransform local_of(const btTransform& body, ColliderEntry* s) {
        return body.inverse() * pose_of(s->geometry.position, s->geometry.rotation);
    }

    void rebuild_body(BodyEntry& b) {
        if (b.in_world) {
            world.removeRigidBody(b.body.get());
            b.in_world = false;
        }
        btTransform pose = b.body->getWorldTransform();
        int group = 0, mask = 0;
        for (ColliderEntry* s : b.solids) {
            s->local = local_of(pose, s);
            group |= layer_bit(s->layer);
            mask |= static_cast<int>(LayerMatrix::mask(s->layer));
        }
        if (b.solids.empty()) {
            int l = b.rb->game_object().layer();
            group = layer_bit(l);
            mask = static_cast<int>(LayerMatrix::mask(l));
        }
        bool direct = b.solids.size() == 1 &&
                      &b.solids[0]->collider->game_object() == &b.rb->game_object() &&
                      is_identity(b.solids[0]->local);
        graveyard.push_back(std::move(b.compound));
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        if (direct) {
            b.body->setCollisionShape(b.solids[0]->shape.get());
        } else {
            for (ColliderEntry* s : b.solids) b.compound->addChildShape(s->local, s->shape.get());
            b.body->setCollisionShape(b.compound.get());
        }
        apply_props(b);
        b.group = group;
        b.mask = mask;
        world.addRigidBody(b.body.get(), group, mask);
        b.in_world = true;
        b.shape_dirty = false;
    }

    // ---------------------------------------------------------- sync

    void compact() {
        auto dead_c = std::remove_if(colliders.begin(), colliders.end(), [&](auto& e) {
            if (e->live) return false;
            if (e->shape) graveyard.push_back(std::move(e->shape));
            return true;
        });
        colliders.erase(dead_c, colliders.end());
        auto dead_b = std::remove_if(bodies.begin(), bodies.end(), [&](auto& b) {
            if (b->live) return false;
            graveyard.push_back(std::move(b->compound));
            return true;
        });
        bodies.erase(dead_b, bodies.end());
    }

    void sync_in(bool transforms) {
        if (syncing) return;  // a hook run from inside the sync asked for a query
        syncing = true;
        bool was_delivering = delivering;
        // Entries that left during delivery are still named by its events.
        if (!was_delivering) compact();
        // Colliders that join again here end their pairs; those hooks wait
        // until the sync is done.
        delivering = true;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry* e = colliders[i].get();
            if (!e->live) continue;
            if (e->trigger != e->collider->is_trigger()) {
                rejoin(e);
                continue;
            }
            if (e->needs_place) place(e);
            if (!e->live || !e->placed) continue;
            int layer = e->collider->game_object().layer();
            if (layer != e->layer) {
                e->layer = layer;
                if (e->object) {
                    world.removeCollisionObject(e->object.get());
                    add_object(e);
                } else if (e->owner) {
                    e->owner->shape_dirty = true;
                }
            }
            bool moved = transforms && e->collider->transform().version() != e->version;
            if (moved || e->shape_dirty) refresh_geometry(e);
            if (e->shape_dirty) {
                reshape(e);
            } else if (moved) {
                if (e->object) {
                    e->object->setWorldTransform(
                        pose_of(e->geometry.position, e->geometry.rotation));
                    world.updateSingleAabb(e->object.get());
                } else if (e->owner) {
                    move_child(e);
                }
            }
        }
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            if (!b.live) continue;
            if (transforms) {
                std::uint64_t v = b.rb->transform().version();
                if (v != b.version) teleport(b);
            }
            if (b.shape_dirty || b.props_dirty || !b.in_world) rebuild_body(b);
            if (transforms) apply_moves(b);
        }
        delivering = was_delivering;
        if (!was_delivering) graveyard.clear();
        structure_dirty = false;
        syncing = false;
        if (!was_delivering) flush_queued();
    }

    void flush_queued() {
        delivering = true;
        for (std::size_t i = 0; i < queued.size(); ++i) {
            Event ev = queued[i];
            run(ev);
        }
        queued.clear();
        delivering = false;
    }

    // A solid moved relative to its body (or the body was moved by hand).
    void move_child(ColliderEntry* e) {
        BodyEntry& b = *e->owner;
        if (b.shape_dirty || !b.in_world) return;  // the rebuild will place it
        if (b.body->getCollisionShape() != b.compound.get()) {
            // A direct shape sits at the body's origin unless its object moved
            // against the body's; then it needs a compound.
            if (&e->collider->game_object() != &b.rb->game_object()) b.shape_dirty = true;
            return;
        }
        btTransform pose = body_pose(b);
        auto& s = b.solids;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == e) {
                e->local = local_of(pose, e);
                b.compound->updateChildTransform(static_cast<int>(i), e->local, true);
            }
    }

    void teleport(BodyEntry& b) {
        b.version = b.rb->transform().version();
        btTransform pose = body_pose(b);
        b.body->setWorldTransform(pose);
        if (!b.rb->kinematic_) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        if (b.in_world) world.updateSingleAabb(b.body.get());
    }

    void apply_moves(BodyEntry& b) {
        if (!b.has_rotation_move && !b.has_position_move) return;
        btTransform pose = b.body->getWorldTransform();
        if (b.has_rotation_move) pose.setRotation(to_bt(b.rotation_move));
        if (b.has_position_move) pose.setOrigin(to_bt(b.position_move));
        b.has_rotation_move = b.has_position_move = false;
        b.body->setWorldTransform(pose);
        if (!b.rb->kinematic_) b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
        if (b.in_world) world.updateSingleAabb(b.body.get());
    }

    void write_back() {
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            if (!b.live || !b.in_world || b.rb->kinematic_) continue;
            if (!b.was_active && !b.body->isActive()) continue;
            const btTransform& t = b.body->getWorldTransform();
            Transform& tr = b.rb->transform();
            tr.set_position(to_glm(t.getOrigin()));
            tr.set_rotation(to_glm(t.getRotation()));
            b.version = tr.version();
            for (ColliderEntry* s : b.solids) {
                s->version = s->collider->transform().version();
                btTransform w = t * s->local;
                s->geometry.position = to_glm(w.getOrigin());
                s->geometry.rotation = to_glm(w.getRotation());
            }
        }
    }

    void step(float dt) {
        if (!(dt > 0.0f)) return;
        if (dt != last_dt) {
            last_dt = dt;
            for (auto& b : bodies)
                if (b->live) b->props_dirty = true;  // drag depends on the step length
        }
        sync_in(true);
        for (auto& b : bodies) {
            b->pre_velocity = to_glm(b->body->getLinearVelocity());
            b->was_active = b->body->isActive();
        }
        world.stepSimulation(dt, 0, dt);
        ++steps;
        write_back();
        deliver_step(collect());
    }

    // ---------------------------------------------------------- events

    glm::vec3 velocity_of(const ColliderEntry* e) const {
        return e->owner && e->owner->live ? e->owner->pre_velocity : glm::vec3(0.0f);
    }

    std::map<Key, Touch> collect() {
        std::map<Key, Touch> now;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int count = m->getNumContacts();
            if (count == 0) continue;
            const Handle* h0 = handle_of(m->getBody0());
            const Handle* h1 = handle_of(m->getBody1());
            if (!h0 || !h1) continue;
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ColliderEntry* e0 = entry_of(h0, pt.m_index0);
                ColliderEntry* e1 = entry_of(h1, pt.m_index1);
                if (!e0 || !e1 || e0 == e1 || !e0->live || !e1->live) continue;
                bool trigger = e0->trigger || e1->trigger;
                if (!trigger && !h0->dynamic && !h1->dynamic) continue;
                float d = pt.getDistance();
                if (d > (trigger ? 0.0f : kContactTouch)) continue;
                bool first = e0->serial < e1->serial;
                ColliderEntry* a = first ? e0 : e1;
                ColliderEntry* b = first ? e1 : e0;
                Touch& t = now[{a->serial, b->serial}];
                t.a = a;
                t.b = b;
                t.trigger = trigger;
                if (!trigger) {
                    glm::vec3 normal = to_glm(pt.m_normalWorldOnB);  // toward body0
                    ContactPoint cp;
                    cp.point = 0.5f * (to_glm(pt.getPositionWorldOnA()) +
                                       to_glm(pt.getPositionWorldOnB()));
                    cp.normal = first ? normal : -normal;
                    cp.separation = d;
                    t.points.push_back(cp);
                }
            }
        }
        return now;
    }

    void deliver_step(std::map<Key, Touch> now) {
        delivering = true;
        std::vector<Event> events;
        for (auto it = pairs.begin(); it != pairs.end();) {
            auto t = now.find(it->first);
            if (t == now.end() || t->second.trigger != it->second.trigger) {
                events.push_back({Kind::End, it->first, std::move(it->second)});
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [key, t] : now) {
            auto it = pairs.find(key);
            glm::vec3 rel = velocity_of(t.a) - velocity_of(t.b);
            if (it == pairs.end()) {
                Pair p;
                p.a = t.a;
                p.b = t.b;
                p.trigger = t.trigger;
                p.contacts = std::move(t.points);
                p.rel = rel;
                pairs.emplace(key, std::move(p));
                events.push_back({Kind::Begin, key, {}});
            } else {
                it->second.contacts = std::move(t.points);
                it->second.rel = rel;
                if (!t.trigger) events.push_back({Kind::Stay, key, {}});
            }
        }
        for (Event& ev : events) run(ev);
        flush_queued();
    }

    void run(Event& ev) {
        if (ev.kind == Kind::End) {
            Pair& p = ev.data;
            if (p.a_open && p.a->live) deliver(p.a, p.b, Kind::End, p, false);
            if (p.b_open && p.b->live) deliver(p.b, p.a, Kind::End, p, true);
            return;
        }
        for (int side = 0; side < 2; ++side) {
            // Looked up again each time: a hook may have ended the pair.
            auto it = pairs.find(ev.key);
            if (it == pairs.end()) return;
            Pair& p = it->second;
            ColliderEntry* self = side == 0 ? p.a : p.b;
            ColliderEntry* other = side == 0 ? p.b : p.a;
            if (!self->live) continue;
            if (ev.kind == Kind::Begin) (side == 0 ? p.a_open : p.b_open) = true;
            if (!has_listeners(self)) continue;  // most walls and floors listen to nothing
            Pair copy = p;                       // hooks may end the pair under us
            deliver(self, other, ev.kind, copy, side == 1);
        }
    }

    // Ends of every pair the leaving collider was in, for the other sides.
    void depart_pairs(ColliderEntry* e) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.a != e && p.b != e) {
                ++it;
                continue;
            }
            ColliderEntry* other = p.a == e ? p.b : p.a;
            if (other->owner && other->owner->live && other->owner->in_world)
                other->owner->body->activate(true);  // it may have rested on the leaver
            Event ev{Kind::End, it->first, std::move(p)};
            if (ev.data.a == e)
                ev.data.a_open = false;
            else
                ev.data.b_open = false;
            it = pairs.erase(it);
            if (!ev.data.a_open && !ev.data.b_open) continue;
            if (delivering)
                queued.push_back(std::move(ev));
            else
                run(ev);
        }
    }

    static bool has_behaviour(const GameObject& o) {
        for (auto& c : o.components())
            if (c->as_behaviour()) return true;
        return false;
    }
    bool has_listeners(const ColliderEntry* self) const {
        return has_behaviour(self->collider->game_object()) ||
               (self->owner_rb && has_behaviour(self->owner_rb->game_object()));
    }

    void deliver(ColliderEntry* self, ColliderEntry* other, Kind kind, const Pair& p, bool flip) {
        Collider* sc = self->collider;
        // Scene loads and world teardown end every pair at once; nobody hears it.
        if (quiet || sc->world().shutting_down()) return;
        GameObject* targets[2] = {&sc->game_object(), nullptr};
        if (self->owner_rb && &self->owner_rb->game_object() != targets[0])
            targets[1] = &self->owner_rb->game_object();
        Collision col;
        if (!p.trigger) {
            col.collider = other->collider;
            col.rigidbody = other->owner_rb;
            col.game_object =
                col.rigidbody ? &col.rigidbody->game_object() : &other->collider->game_object();
            col.relative_velocity = flip ? -p.rel : p.rel;
            if (kind != Kind::End) {
                col.contacts = p.contacts;
                if (flip)
                    for (auto& c : col.contacts) c.normal = -c.normal;
            }
        }
        for (GameObject* t : targets) {
            if (!t || t->destroyed() || !t->active_in_hierarchy()) continue;
            for (Behaviour* b : t->get_components<Behaviour>()) {
                if (t->destroyed() || !t->active_in_hierarchy()) break;
                if (p.trigger) {
                    if (kind == Kind::Begin)
                        b->on_trigger_enter(*other->collider);
                    else if (kind == Kind::End)
                        b->on_trigger_exit(*other->collider);
                } else if (kind == Kind::Begin) {
                    b->on_contact_begin(col);
                } else if (kind == Kind::Stay) {
                    b->on_contact_stay(col);
                } else {
                    b->on_contact_end(col);
                }
            }
        }
    }

    // ---------------------------------------------------------- queries

    void flush() {
        if (structure_dirty) sync_in(false);
    }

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
            if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const Handle* h = handle_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!h) return false;
            return triggers || !h->trigger;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normal_in_world) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* e = entry_of(handle_of(r.m_collisionObject), index);
            if (!e || !e->live || !(mask & (1u << e->layer)) || (e->trigger && !triggers))
                return m_closestHitFraction;
            glm::vec3 n =
                to_glm(normal_in_world ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() *
                                             r.m_hitNormalLocal);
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

    std::vector<RaycastHit> ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                std::uint32_t mask, bool triggers, bool all) {
        std::vector<RaycastHit> out;
        float len = glm::length(direction);
        if (!(len > 0.0f) || !std::isfinite(len) ||
            !std::isfinite(origin.x + origin.y + origin.z) || !(max_distance > 0.0f))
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
        world.rayTest(to_bt(origin), to_bt(to), cb);
        for (const RayHitRecord& h : cb.hits) {
            RaycastHit hit;
            hit.collider = h.entry->collider;
            hit.rigidbody = h.entry->owner_rb;
            hit.game_object =
                hit.rigidbody ? &hit.rigidbody->game_object() : &hit.collider->game_object();
            hit.distance = h.fraction * dist;
            hit.point = origin + dir * hit.distance;
            hit.normal = glm::length(h.normal) > 0.0f ? glm::normalize(h.normal) : h.normal;
            out.push_back(hit);
        }
        std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
        return out;
    }

    struct AabbCollector : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    std::vector<Collider*> overlap(glm::vec3 centre, float radius, std::uint32_t mask,
                                   bool triggers) {
        std::vector<Collider*> out;
        if (!(radius >= 0.0f) || !std::isfinite(radius) ||
            !std::isfinite(centre.x + centre.y + centre.z))
            return out;
        flush();
        AabbCollector cb;
        broadphase.aabbTest(to_bt(centre - glm::vec3(radius)), to_bt(centre + glm::vec3(radius)),
                            cb);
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
        std::sort(hits.begin(), hits.end(), [](const ColliderEntry* a, const ColliderEntry* b) {
            return a->serial < b->serial;
        });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        for (ColliderEntry* e : hits) out.push_back(e->collider);
        return out;
    }

    void set_gravity(glm::vec3 g) {
        gravity = g;
        world.setGravity(to_bt(g));
        for (auto& b : bodies)
            if (b->live && b->rb->use_gravity_) {
                b->body->setGravity(to_bt(g));
                b->body->activate(true);
            }
    }
};

// ------------------------------------------------------------------ PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : impl_->colliders)
        if (c->live && c->collider) {
            c->collider->entry_ = nullptr;
            c->collider->physics_ = nullptr;
        }
    for (auto& b : impl_->bodies)
        if (b->live && b->rb) {
            b->rb->entry_ = nullptr;
            b->rb->physics_ = nullptr;
        }
}

void PhysicsWorld::fixed_step(float dt) {
    impl_->step(dt);
}
void PhysicsWorld::before_scene_load() {
    impl_->quiet = true;
}
void PhysicsWorld::after_scene_load() {
    impl_->quiet = false;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::set_gravity(glm::vec3 g) {
    if (!std::isfinite(g.x + g.y + g.z)) {
        log_warning("PhysicsWorld::set_gravity: not a finite vector; gravity kept");
        return;
    }
    impl_->set_gravity(g);
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           std::uint32_t layer_mask, RaycastHit& out, bool hit_triggers) {
    auto hits = impl_->ray(origin, direction, max_distance, layer_mask, hit_triggers, false);
    if (hits.empty()) return false;
    out = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                                  float max_distance, std::uint32_t layer_mask,
                                                  bool hit_triggers) {
    return impl_->ray(origin, direction, max_distance, layer_mask, hit_triggers, true);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius,
                                                    std::uint32_t layer_mask,
                                                    bool include_triggers) {
    return impl_->overlap(centre, radius, layer_mask, include_triggers);
}

void PhysicsWorld::sync_transforms() {
    impl_->sync_in(true);
}

std::vector<DebugLine> PhysicsWorld::debug_lines() const {
    std::vector<DebugLine> out;
    for (auto& e : impl_->colliders) {
        if (!e->live || !e->placed) continue;
        glm::vec4 colour(0.6f, 0.6f, 0.6f, 1.0f);
        if (e->trigger) {
            colour = {1.0f, 0.85f, 0.2f, 1.0f};
        } else if (e->owner) {
            if (e->owner->rb->is_kinematic())
                colour = {0.9f, 0.3f, 0.9f, 1.0f};
            else if (e->owner->body->isActive())
                colour = {0.3f, 0.9f, 0.3f, 1.0f};
            else
                colour = {0.3f, 0.5f, 1.0f, 1.0f};
        }
        e->collider->geometry().append_wireframe(out, colour);
    }
    return out;
}

std::size_t PhysicsWorld::body_count() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return b->live; }));
}
std::size_t PhysicsWorld::collider_count() const {
    return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                                  [](auto& c) { return c->live; }));
}
std::uint64_t PhysicsWorld::step_count() const {
    return impl_->steps;
}
btDiscreteDynamicsWorld& PhysicsWorld::bullet_world() {
    return impl_->world;
}

void PhysicsWorld::collider_join(Collider& c) {
    impl_->join_collider(c);
}
void PhysicsWorld::collider_leave(Collider& c) {
    impl_->leave_collider(c);
}
void PhysicsWorld::collider_changed(Collider& c) {
    if (!c.entry_) return;
    c.entry_->shape_dirty = true;
    impl_->structure_dirty = true;
}
void PhysicsWorld::collider_drop(Collider& c) {
    bool q = impl_->quiet;
    impl_->quiet = true;
    impl_->leave_collider(c);
    impl_->quiet = q;
}
void PhysicsWorld::body_join(RigidBody& rb) {
    impl_->join_body(rb);
}
void PhysicsWorld::body_leave(RigidBody& rb) {
    impl_->leave_body(rb);
}
void PhysicsWorld::body_changed(RigidBody& rb) {
    if (!rb.entry_) return;
    // Mass and the rest hold at once (an impulse right after uses the new
    // mass); the rebuild at the next step re-files the body.
    impl_->apply_props(*rb.entry_);
    rb.entry_->props_dirty = true;
    impl_->structure_dirty = true;
}
void PhysicsWorld::body_detach(RigidBody& rb) {
    impl_->detach_body(rb);
}
void PhysicsWorld::body_drop(RigidBody& rb) {
    impl_->leave_body(rb);
    impl_->detach_body(rb);
}

}  // namespace engine
