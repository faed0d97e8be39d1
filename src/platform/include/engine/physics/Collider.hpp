// SPDX-License-Identifier: MIT
#pragma once
// Base of the box, sphere and capsule colliders.
//
// A collider belongs to the nearest RigidBody on its own object or up its
// parents, and moves with it (several colliders under one body form one
// compound shape). A collider with no rigid body above it is static: it
// follows its object only when game code moves the object.
//
// A collider takes part while it is enabled and its object is active. It
// joins the physics world at the next fixed step; size, centre, trigger and
// material changes take effect at the next step as well. When it leaves
// (disabled, object deactivated or destroyed) it gets no further event; the
// colliders it touched get their contact end or trigger exit at once, or,
// when it leaves from inside a contact or trigger hook, right after the other
// hooks of that step.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/ColliderGeometry.hpp"
#include "engine/physics/PhysicsMaterial.hpp"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderEntry;
}

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger volume has no contact response; it reports on_trigger_enter
    // and on_trigger_exit to both sides instead of contacts.
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool on);

    const PhysicsMaterial& physics_material() const { return material_; }
    void set_physics_material(const PhysicsMaterial& m);

    // Centre of the shape in the object's own frame (scaled with the object).
    glm::vec3 center() const { return center_; }
    void set_center(glm::vec3 c);

    // The rigid body this collider moves with, or null for a static collider.
    RigidBody* attached_rigidbody() const;

    // World-space box around the shape at the object's current pose.
    Bounds bounds() const { return geometry().bounds(); }
    // The shape placed in the world at the object's current pose and scale.
    ColliderGeometry geometry() const;

protected:
    Collider() = default;
    // Subclasses fill kind and size; scale is the object's absolute scale.
    virtual void fill_shape(ColliderGeometry& g, glm::vec3 scale) const = 0;
    // Subclasses call this when their size changes.
    void shape_changed();

    void on_attach() override;
    void on_detach() override;
    void on_effective_change(bool active) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    detail::ColliderEntry* entry_ = nullptr;
    bool trigger_ = false;
    PhysicsMaterial material_;
    glm::vec3 center_{0.0f};
};

}  // namespace engine
