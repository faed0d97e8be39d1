// SPDX-License-Identifier: MIT
// Bringing the physics world up to date with the scene before a step or a
// query (joins, leaves, changed shapes and layers, poses set by game code),
// writing the simulated poses back to the transforms after a step, and the
// poses to draw between steps.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

using namespace detail;

void PhysicsWorld::Impl::compact() {
    auto dead_c = std::remove_if(colliders.begin(), colliders.end(), [&](auto& e) {
        if (e->live) return false;
        if (e->shape) graveyard.push_back(std::move(e->shape));
        set_owner_rb(e.get(), nullptr);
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

void PhysicsWorld::Impl::sync_in(bool transforms) {
    if (syncing) return;  // a hook run from inside the sync asked for a query
    syncing = true;
    ++version;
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
            note(e);  // gone from the old layer, there on the new one
            note(e, layer);
            e->layer = layer;
            if (e->object) {
                world.removeCollisionObject(e->object.get());
                add_object(e);
            } else if (e->owner) {
                e->owner->shape_dirty = true;
            }
        }
        bool moved = transforms && e->collider->transform().version() != e->version;
        if (moved || e->shape_dirty) {
            note(e);  // where it was
            refresh_geometry(e);
            note(e);  // where it is
        }
        if (e->shape_dirty) {
            reshape(e);
        } else if (moved) {
            if (e->object) {
                e->object->setWorldTransform(pose_of(e->geometry.position, e->geometry.rotation));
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
        if (transforms) apply_rotation_move(b);
    }
    delivering = was_delivering;
    if (!was_delivering) graveyard.clear();
    structure_dirty = false;
    syncing = false;
    if (!was_delivering) flush_queued();
}

// A solid moved relative to its body (or the body was moved by hand).
void PhysicsWorld::Impl::move_child(ColliderEntry* e) {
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

void PhysicsWorld::Impl::teleport(BodyEntry& b) {
    b.version = b.rb->transform().version();
    btTransform pose = body_pose(b);
    // Drawn where it was put, never smeared along the jump.
    RigidBody& rb = *b.rb;
    rb.step_from_position_ = rb.step_to_position_ = to_glm(pose.getOrigin());
    rb.step_from_rotation_ = rb.step_to_rotation_ = to_glm(pose.getRotation());
    b.body->setWorldTransform(pose);
    if (!b.rb->kinematic_) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.in_world) world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::apply_rotation_move(BodyEntry& b) {
    if (!b.has_rotation_move) return;
    btTransform pose = b.body->getWorldTransform();
    pose.setRotation(to_bt(b.rotation_move));
    b.has_rotation_move = false;
    b.body->setWorldTransform(pose);
    if (!b.rb->kinematic_) b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    if (b.in_world) world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::write_back() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.live || !b.in_world || b.rb->kinematic_) continue;
        RigidBody& rb = *b.rb;
        rb.step_from_position_ = rb.step_to_position_;
        rb.step_from_rotation_ = rb.step_to_rotation_;
        if (!b.was_active && !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        Transform& tr = rb.transform();
        rb.step_to_position_ = to_glm(t.getOrigin());
        rb.step_to_rotation_ = to_glm(t.getRotation());
        tr.set_position(rb.step_to_position_);
        tr.set_rotation(rb.step_to_rotation_);
        b.version = tr.version();
        for (ColliderEntry* s : b.solids) {
            s->version = s->collider->transform().version();
            btTransform w = t * s->local;
            note(s);
            s->geometry.position = to_glm(w.getOrigin());
            s->geometry.rotation = to_glm(w.getRotation());
            note(s);
        }
    }
}

void PhysicsWorld::drawn_poses(float fraction, std::vector<DrawnPose>& out) const {
    out.clear();
    for (auto& bp : impl_->bodies) {
        const BodyEntry& b = *bp;
        if (!b.live || !b.in_world || b.rb->kinematic_) continue;
        const RigidBody& rb = *b.rb;
        if (rb.step_from_position_ == rb.step_to_position_ &&
            rb.step_from_rotation_ == rb.step_to_rotation_)
            continue;
        const Transform& t = rb.transform();
        glm::quat rotation = math::slerp(rb.step_from_rotation_, rb.step_to_rotation_, fraction);
        if (t.version() != b.version) {
            // Game code set the pose since the step: drawn there, unless it
            // only turned the body (a shell facing its rebound) in place.
            if (t.position() != rb.step_to_position_) continue;
            rotation = t.rotation();
        }
        out.push_back(
            {&t, glm::mix(rb.step_from_position_, rb.step_to_position_, fraction), rotation});
    }
}

}  // namespace engine
