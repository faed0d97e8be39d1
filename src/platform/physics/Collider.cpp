// SPDX-License-Identifier: MIT
#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"

namespace engine {

// Ties a collider to the physics world and describes its shape in world space. on_attach looks up
// the PhysicsWorld, on_effective_change joins or leaves it, and on_detach leaves it and drops the
// pointer. Setters report through shape_changed, which does nothing unless there is both a world
// and an entry in it.
Collider::~Collider() {
    // Only reached with an entry when the world went before its objects.
    if (physics_ && entry_) physics_->collider_drop(*this);
}

void Collider::set_trigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shape_changed();
}

// Reports even an equal material, unlike the other setters.
void Collider::set_physics_material(const PhysicsMaterial& m) {
    material_ = m;
    shape_changed();
}

void Collider::set_center(glm::vec3 c) {
    if (c == center_) return;
    center_ = c;
    shape_changed();
}

RigidBody* Collider::attached_rigidbody() const {
    // A switched-off body does not count; the search goes on up the parents.
    for (Transform* t = &transform(); t; t = t->parent())
        for (RigidBody* rb : t->game_object().get_components<RigidBody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

ColliderGeometry Collider::geometry() const {
    const Transform& t = transform();
    ColliderGeometry g;
    // The centre is in local space, so the object's scale and rotation move it too.
    g.position = t.transform_point(center_);
    g.rotation = t.rotation();
    // Mirrored objects have negative scales; fill_shape gets their absolute values so that sizes
    // stay positive.
    fill_shape(g, glm::abs(t.lossy_scale()));
    return g;
}

void Collider::shape_changed() {
    if (physics_ && entry_) physics_->collider_changed(*this);
}

void Collider::on_attach() {
    physics_ = world().system<PhysicsWorld>();
}

void Collider::on_detach() {
    if (physics_ && entry_) physics_->collider_leave(*this);
    physics_ = nullptr;
}

void Collider::on_effective_change(bool active) {
    if (!physics_) return;
    // Testing entry_ keeps a repeated call from joining twice.
    if (active && !entry_) physics_->collider_join(*this);
    if (!active && entry_) physics_->collider_leave(*this);
}

}  // namespace engine
