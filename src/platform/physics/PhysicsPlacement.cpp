// SPDX-License-Identifier: MIT
// Colliders and rigid bodies joining and leaving the physics world, and the
// Bullet objects built for them: a collision object for each static or
// trigger collider, a body with a compound of its solids for each rigid body.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// Lower bound for box half extents and for radii passed to Bullet, so a collider scaled flat or to
// nothing still gets a shape with some thickness. The stored geometry itself is not clamped.
constexpr float kMinSize = 1e-4f;

// Shifting an unsigned one lets layer 31 reach the top bit. The layer must lie in 0 to 31.
int layer_bit(int layer) {
    return static_cast<int>(1u << layer);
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
            // Bullet's capsule height runs between the centres of the two caps and leaves the caps
            // out: radius 0.5 and half_height 0.5 give h = 1 and a total length of 2.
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
        // A sphere or capsule is nowhere thinner than its radius, so the capsule's length does not
        // matter here.
        default:
            return g.radius;
    }
}

// Speed divided by (1 + drag * dt) per step, in Bullet's (1 - d)^dt form.
float bullet_damping(float drag, float dt) {
    // Written as a negation so that a NaN drag also ends up as no damping.
    if (!(drag > 0.0f)) return 0.0f;
    // With drag 1 and dt 0.5 the step factor should be 1 / 1.5. Here d = 1 - 1.5^-2 = 0.556, and
    // Bullet's 0.444^0.5 gives 0.667, the same factor. dt must be above zero.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// A quaternion and its negative are the same rotation, so w may be near 1 or -1. The offset limit
// is squared: 1e-12 means 1e-6 units.
bool is_identity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace

// Only the entry is made here; nothing enters Bullet until place() runs for it, which the entry's
// initial needs_place asks for.
void PhysicsWorld::Impl::join_collider(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->serial = next_serial++;
    e->trigger = c.is_trigger();
    e->layer = c.game_object().layer();
    // The entry lives on the heap, so this pointer into it stays valid when the list of colliders
    // grows.
    e->handle.collider = e.get();
    e->handle.trigger = e->trigger;
    c.entry_ = e.get();
    colliders.push_back(std::move(e));
    structure_dirty = true;
}

void PhysicsWorld::Impl::leave_collider(Collider& c) {
    ColliderEntry* e = c.entry_;
    // Cleared before any hook can run: depart_pairs may call game code, and a second leave from
    // there then finds no entry and returns.
    c.entry_ = nullptr;
    if (!e) return;
    e->live = false;
    // Unplacing drops owner but keeps owner_rb, which event data still needs.
    unplace(e);
    depart_pairs(e);
    structure_dirty = true;
}

// Takes the collider out of Bullet. A body that held it as a solid leaves
// the Bullet world until the next sync rebuilds its shape.
void PhysicsWorld::Impl::unplace(ColliderEntry* e) {
    if (!e->placed) return;
    e->placed = false;
    // Recorded while the entry still holds the bounds of the place it is leaving.
    note(e);
    if (e->object) {
        world.removeCollisionObject(e->object.get());
        e->object.reset();
        if (BodyEntry* b = e->owner) std::erase(b->riders, e);
    } else if (BodyEntry* b = e->owner) {
        auto& s = b->solids;
        // The order of the remaining solids must hold, since their index is also the compound's
        // child index.
        s.erase(std::remove(s.begin(), s.end(), e), s.end());
        b->shape_dirty = true;
        // The body's compound still contains the removed child, so contact indices would no longer
        // match solids. rebuild_body adds the body again with a matching shape.
        if (b->in_world) {
            world.removeRigidBody(b->body.get());
            b->in_world = false;
        }
    }
    e->owner = nullptr;
    e->handle.body = nullptr;
}

void PhysicsWorld::Impl::join_body(RigidBody& rb) {
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->serial = next_serial++;
    b->compound = std::make_unique<btCompoundShape>();
    // No motion state is given, so poses are written to the body directly. The body starts with an
    // empty compound and stays outside the Bullet world until rebuild_body adds it.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->handle.body = b.get();
    b->handle.dynamic = !rb.kinematic_;
    b->body->setUserPointer(&b->handle);
    b->body->setUserIndex2(0);
    b->body->setUserIndex3(0);
    const Transform& t = rb.transform();
    b->body->setWorldTransform(pose_of(t.position(), t.rotation()));
    // Bullet derives a kinematic body's velocity from the change since this transform; left at the
    // origin, it would yield a huge false speed in the first step.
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

// Walks the whole subtree, even below other bodies. A collider whose owner turns out unchanged is
// left alone by place().
void PhysicsWorld::Impl::mark_subtree(GameObject& o) {
    for (Collider* c : o.get_components<Collider>())
        if (c->entry_) c->entry_->needs_place = true;
    for (Transform* k : o.transform().children()) mark_subtree(k->game_object());
}

void PhysicsWorld::Impl::leave_body(RigidBody& rb) {
    BodyEntry* b = rb.entry_;
    rb.entry_ = nullptr;
    if (!b) return;
    // Saved to the component so that a later join_body carries on with the same motion.
    rb.velocity_ = to_glm(b->body->getLinearVelocity());
    rb.angular_velocity_ = to_glm(b->body->getAngularVelocity());
    b->live = false;
    if (b->in_world) {
        world.removeRigidBody(b->body.get());
        b->in_world = false;
    }
    // In joining order, as Bullet's object list depends on the order of removal.
    std::vector<ColliderEntry*> held = b->solids;
    held.insert(held.end(), b->riders.begin(), b->riders.end());
    std::sort(held.begin(), held.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    // The entries survive, unlike in rejoin(), so their pairs are not ended here. With placed
    // cleared, place() builds them again under another body or as objects of their own.
    for (ColliderEntry* c : held) {
        if (!c->live || c->owner != b) continue;
        note(c);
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
    b->riders.clear();
    // Counts the change even if the body held no colliders and note() was never called.
    ++version;
    structure_dirty = true;
}

// Breaks the links from collider entries to a body component, so later events cannot reach it. The
// slots left behind are read only while owner_rb is set.
void PhysicsWorld::Impl::detach_body(RigidBody& rb) {
    auto it = by_owner_rb.find(&rb);
    if (it == by_owner_rb.end()) return;
    for (ColliderEntry* c : it->second) c->owner_rb = nullptr;
    by_owner_rb.erase(it);
}

void PhysicsWorld::Impl::set_owner_rb(ColliderEntry* e, RigidBody* rb) {
    if (e->owner_rb == rb) return;
    if (e->owner_rb) {
        auto it = by_owner_rb.find(e->owner_rb);
        if (it != by_owner_rb.end()) {
            auto& list = it->second;
            // Removal in constant time: the last entry takes the freed slot. Taking A out of [A,
            // B, C] leaves [C, B], with C's slot now 0. If e is itself last, it is written over
            // itself and popped.
            ColliderEntry* last = list.back();
            list[e->owner_rb_slot] = last;
            last->owner_rb_slot = e->owner_rb_slot;
            list.pop_back();
            if (list.empty()) by_owner_rb.erase(it);
        }
    }
    e->owner_rb = rb;
    if (rb) {
        auto& list = by_owner_rb[rb];
        e->owner_rb_slot = list.size();
        list.push_back(e);
    }
}

void PhysicsWorld::Impl::note(const ColliderEntry* e) {
    note(e, e->layer);
}

// Takes the layer separately so a change can be recorded for a layer other than the entry's
// current one.
void PhysicsWorld::Impl::note(const ColliderEntry* e, int layer) {
    ++version;
    // The version has already moved on by now, so it also counts changes that the journal does not
    // record.
    if (!journal_on || !(journal_layers & (1u << layer))) return;
    // Readers that fall this far behind start over (changes_since says so).
    constexpr std::size_t kKeep = 1u << 16;
    // At 65536 records the oldest 32768 go and journal_base grows by as many, so base plus index
    // still names the same record. Dropping half at once keeps the costly shift rare.
    if (journal.size() >= kKeep) {
        journal.erase(journal.begin(), journal.begin() + kKeep / 2);
        journal_base += kKeep / 2;
    }
    journal.push_back({e->geometry.bounds(), 1u << layer});
}

// ---------------------------------------------------------- placing

BodyEntry* PhysicsWorld::Impl::resolve_owner(Collider& c) {
    // A body component without a live entry does not count as an owner; its colliders are then
    // placed as if they had no body.
    RigidBody* rb = c.attached_rigidbody();
    return rb && rb->entry_ && rb->entry_->live ? rb->entry_ : nullptr;
}

// Ends the old entry's pairs and starts a new entry with a new serial. The old entry is dead
// afterwards, so a caller must not go on placing it.
void PhysicsWorld::Impl::rejoin(ColliderEntry* e) {
    Collider& c = *e->collider;
    leave_collider(c);
    join_collider(c);
}

void PhysicsWorld::Impl::refresh_geometry(ColliderEntry* e) {
    ColliderGeometry g = e->collider->geometry();
    // Movement alone keeps the shape; only a change of size asks for a new one.
    if (!g.same_size(e->geometry)) e->shape_dirty = true;
    e->geometry = g;
    e->version = e->collider->transform().version();
}

void PhysicsWorld::Impl::build_shape(ColliderEntry* e) {
    // The old shape is kept for now because a Bullet object or compound may still point at it
    // until the caller swaps it.
    if (e->shape) graveyard.push_back(std::move(e->shape));
    e->shape = make_shape(e->geometry);
    e->shape->setUserPointer(e);
    e->shape_dirty = false;
}

void PhysicsWorld::Impl::set_material(btCollisionObject& o, const PhysicsMaterial& m) {
    o.setFriction(m.friction);
    o.setRestitution(m.bounciness);
    // Bullet has no field for combine modes, so they travel in the object's user indices.
    o.setUserIndex2(static_cast<int>(m.friction_combine));
    o.setUserIndex3(static_cast<int>(m.bounce_combine));
}

void PhysicsWorld::Impl::add_object(ColliderEntry* e) {
    int mask = static_cast<int>(Layers::table().meets(e->layer));
    world.addCollisionObject(e->object.get(), layer_bit(e->layer), mask);
    // Bullet skips pairs in which neither object is active, so sleeping static colliders cost no
    // narrowphase work among themselves.
    if (!e->trigger) e->object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::place(ColliderEntry* e) {
    e->needs_place = false;
    BodyEntry* owner = resolve_owner(*e->collider);
    if (e->placed) {
        // A change of owner is treated as leaving and joining, so contacts made under the old
        // owner end.
        if (owner != e->owner) rejoin(e);
        return;
    }
    refresh_geometry(e);
    build_shape(e);
    e->owner = owner;
    set_owner_rb(e, owner ? owner->rb : nullptr);
    e->handle.body = owner;
    e->placed = true;
    note(e);
    // A solid on a body gets no collision object; its shape becomes part of the body's at the next
    // rebuild_body.
    if (owner && !e->trigger) {
        owner->solids.push_back(e);
        owner->shape_dirty = true;
        return;
    }
    if (owner) owner->riders.push_back(e);
    e->object = std::make_unique<btCollisionObject>();
    e->object->setCollisionShape(e->shape.get());
    e->object->setUserPointer(&e->handle);
    set_material(*e->object, e->collider->physics_material());
    e->object->setWorldTransform(pose_of(e->geometry.position, e->geometry.rotation));
    int flags = e->object->getCollisionFlags();
    if (e->trigger) {
        // Contacts are still found, which collect() relies on, but they push nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |=
            owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Always awake, so that it also meets static colliders.
        e->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    e->object->setCollisionFlags(flags);
    // Last, because Bullet computes the broadphase bounds from the shape and transform as it adds
    // the object.
    add_object(e);
}

// New shape for a placed collider whose size or material changed.
void PhysicsWorld::Impl::reshape(ColliderEntry* e) {
    build_shape(e);
    if (e->object) {
        // Removing and adding again discards the cached contacts and algorithms made for the old
        // shape and gives fresh broadphase bounds.
        world.removeCollisionObject(e->object.get());
        e->object->setCollisionShape(e->shape.get());
        set_material(*e->object, e->collider->physics_material());
        add_object(e);
    } else if (e->owner) {
        e->owner->shape_dirty = true;
    }
}

// Safe to repeat on a body at any time, but its collision shape must already be set, as the
// inertia is computed from it.
void PhysicsWorld::Impl::apply_props(BodyEntry& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.handle.dynamic = !rb.kinematic_;
    // Both bits are cleared because setMassProps with zero mass sets the static one, which must
    // not outlast a switch back to dynamic.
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
            // Two fifths of mass times radius squared: mass 10 gives 0.4 * 10 * 0.25 = 1 on each
            // axis. Without it a body with no solids would have no usable inertia.
            float i = 0.4f * rb.mass_ * 0.25f;  // a solid ball of radius 0.5
            inertia.setValue(i, i, i);
        } else {
            body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        }
        body.setMassProps(rb.mass_, inertia);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so a formerly kinematic body
        // could never sleep without forcing.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // The conversion depends on the step length, so these values fit only steps of last_dt.
    body.setDamping(bullet_damping(rb.drag_, last_dt), bullet_damping(rb.angular_drag_, last_dt));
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
        // Without this flag Bullet would set the world's gravity on the body when it is added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Zero means no solid has been measured yet.
    float smallest = 0.0f;
    for (ColliderEntry* s : b.solids) {
        float v = smallest_size(s->geometry);
        smallest = smallest == 0.0f ? v : std::min(smallest, v);
    }
    if (rb.continuous_ && !rb.kinematic_ && smallest > 0.0f) {
        // Bullet sweeps the body once it moves further than this in a step. A box with half
        // extents 0.5, 0.1 and 0.5 gives a threshold of 0.1 and a swept sphere of radius 0.08.
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(0.8f * smallest);
    } else {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
    // A Bullet body has one material, so the solid that joined first decides for all of them.
    if (!b.solids.empty()) set_material(body, b.solids.front()->collider->physics_material());
    b.props_dirty = false;
}

btTransform PhysicsWorld::Impl::body_pose(BodyEntry& b) {
    const Transform& t = b.rb->transform();
    return pose_of(t.position(), t.rotation());
}

btTransform PhysicsWorld::Impl::local_of(const btTransform& body, ColliderEntry* s) {
    // World pose seen from the body: with no rotation, a body at x = 5 and a collider at x = 7
    // give a local x of 2.
    return body.inverse() * pose_of(s->geometry.position, s->geometry.rotation);
}

void PhysicsWorld::Impl::rebuild_body(BodyEntry& b) {
    if (b.in_world) {
        world.removeRigidBody(b.body.get());
        b.in_world = false;
    }
    btTransform pose = b.body->getWorldTransform();
    int group = 0, mask = 0;
    for (ColliderEntry* s : b.solids) {
        s->local = local_of(pose, s);
        // The body has a single filter, so it takes the union: solids on layers 1 and 3 give group
        // 2 | 8 = 10, and the mask admits whatever at least one of them meets.
        group |= layer_bit(s->layer);
        mask |= static_cast<int>(Layers::table().meets(s->layer));
    }
    if (b.solids.empty()) {
        int l = b.rb->game_object().layer();
        group = layer_bit(l);
        mask = static_cast<int>(Layers::table().meets(l));
    }
    // A lone solid sitting exactly on the body needs no compound around it. entry_of() copes, as
    // it ignores the index when there is one solid.
    bool direct = b.solids.size() == 1 &&
                  &b.solids[0]->collider->game_object() == &b.rb->game_object() &&
                  is_identity(b.solids[0]->local);
    // The body may still point at the old compound until its shape is set below.
    graveyard.push_back(std::move(b.compound));
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    if (direct) {
        b.body->setCollisionShape(b.solids[0]->shape.get());
    } else {
        // Children are added in the order of solids, which entry_of() needs to turn a child index
        // back into a collider.
        for (ColliderEntry* s : b.solids) b.compound->addChildShape(s->local, s->shape.get());
        b.body->setCollisionShape(b.compound.get());
    }
    // Runs after the shape is set, for the inertia, and before the body is added, since Bullet
    // reads its static and gravity flags then.
    apply_props(b);
    b.group = group;
    b.mask = mask;
    world.addRigidBody(b.body.get(), group, mask);
    b.in_world = true;
    b.shape_dirty = false;
}

}  // namespace engine
