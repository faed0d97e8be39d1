// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsWorld.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

// Forwards the public physics calls to Impl and adds argument checks, change tracking and debug
// drawing around it. Colliders and bodies report joining, leaving and changes through the hooks at
// the end. Changes set dirty flags that a later flush or step works off, and the queries flush
// first so that they see them.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Live components may outlast the world, so their back pointers are cleared while the entries
// still exist; impl_ is destroyed only after this body has run.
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

const btDiscreteDynamicsWorld& PhysicsWorld::bullet_world() const {
    return impl_->world;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::set_gravity(glm::vec3 g) {
    // One infinite or NaN component makes the sum non-finite, so a single test covers all three.
    if (!std::isfinite(g.x + g.y + g.z)) {
        log_warning("PhysicsWorld::set_gravity: not a finite vector; gravity kept");
        return;
    }
    impl_->set_gravity(g);
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           std::uint32_t layer_mask, RaycastHit& out, bool hit_triggers) {
    auto hits = impl_->ray(origin, direction, max_distance, layer_mask, hit_triggers, false);
    // On a miss, out keeps whatever the caller had in it.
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

bool PhysicsWorld::joins_pending() const {
    return impl_->structure_dirty;
}

void PhysicsWorld::bring_in_joins() {
    impl_->flush();
}

std::uint64_t PhysicsWorld::state_version() {
    // Flushing first lets the returned version take in changes that were still pending.
    impl_->flush();
    return impl_->version;
}

// Appends to out the boxes journalled on the given layers since the caller's cursor. False means
// the record has a gap and nothing was appended, so the caller must assume anything may have
// changed. Either way the cursor moves to now, ready for the next call.
bool PhysicsWorld::changes_since(std::uint64_t& since, std::uint32_t layer_mask,
                                 std::vector<Bounds>& out) {
    Impl& m = *impl_;
    m.flush();
    // Cursors count entries from the journal's start, including those dropped from its front. With
    // base 100 and 20 entries, now is 120; a cursor of 115 reads indices 15 to 19, while 90 points
    // at dropped entries and is incomplete.
    const std::uint64_t now = m.journal_base + m.journal.size();
    const bool complete = m.journal_on && (layer_mask & ~m.journal_layers) == 0 &&
                          since >= m.journal_base && since <= now;
    // Recording widens on demand, after completeness was judged by the old settings. The first
    // call, or the first to ask for a new layer, therefore returns false.
    m.journal_on = true;
    m.journal_layers |= layer_mask;
    if (complete)
        for (std::size_t i = static_cast<std::size_t>(since - m.journal_base); i < m.journal.size();
             ++i)
            if (m.journal[i].layers & layer_mask) out.push_back(m.journal[i].box);
    since = now;
    return complete;
}

std::vector<DebugLine> PhysicsWorld::debug_lines() const {
    std::vector<DebugLine> out;
    for (auto& e : impl_->colliders) {
        // Colliders still waiting to be placed are left out, as this method does not flush.
        if (!e->live || !e->placed) continue;
        glm::vec4 colour(0.6f, 0.6f, 0.6f, 1.0f);
        // Triggers are tested first because a riding trigger has an owner too and would otherwise
        // get its body's colour. Grey remains for static colliders.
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

void PhysicsWorld::collider_join(Collider& c) {
    impl_->join_collider(c);
}
void PhysicsWorld::collider_leave(Collider& c) {
    impl_->leave_collider(c);
}
void PhysicsWorld::collider_changed(Collider& c) {
    if (!c.entry_) return;
    // The entry flag tells which shape to rebuild; structure_dirty is what makes the next flush
    // look at all.
    c.entry_->shape_dirty = true;
    impl_->structure_dirty = true;
}
void PhysicsWorld::collider_drop(Collider& c) {
    // The previous value is restored instead of false, so a drop during a scene load does not end
    // the quiet period early.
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
    // Does in one call what body_leave and body_detach do separately, with leaving first.
    impl_->leave_body(rb);
    impl_->detach_body(rb);
}

}  // namespace engine
