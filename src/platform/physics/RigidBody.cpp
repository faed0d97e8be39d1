// SPDX-License-Identifier: MIT
#include "engine/physics/RigidBody.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "platform/physics/PhysicsEntries.hpp"

namespace engine {

using detail::to_bt;
using detail::to_glm;

namespace {
// Holds a body's settings and passes them to the physics world. entry_ links the component to its
// simulated body; while it is null, setters only store values, and velocities are read from the
// stored fields instead of from Bullet. Most setters end in changed(), which tells the world to
// take up the new settings, while velocities and forces go straight to the Bullet body. The
// attach, detach and active-state hooks decide when the body joins and leaves the world.
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Does nothing after on_detach(), which clears physics_, or once the world has gone and cleared
// both pointers.
RigidBody::~RigidBody() {
    if (physics_ && entry_) physics_->body_drop(*this);
}

void RigidBody::changed() {
    if (physics_ && entry_) physics_->body_changed(*this);
}

void RigidBody::set_mass(float kg) {
    // The negated comparison refuses NaN as well. Mass must stay above 0 because add_force()
    // divides by it.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        log_warning(str("RigidBody on \"", game_object().name(), "\": mass ", kg,
                        " is not above 0; kept ", mass_));
        return;
    }
    mass_ = kg;
    changed();
}

void RigidBody::set_drag(float per_second) {
    if (!(per_second >= 0.0f) || !std::isfinite(per_second)) {
        log_warning(str("RigidBody on \"", game_object().name(), "\": drag ", per_second,
                        " is negative or not finite; kept ", drag_));
        return;
    }
    drag_ = per_second;
    changed();
}

void RigidBody::set_use_gravity(bool on) {
    if (use_gravity_ == on) return;
    use_gravity_ = on;
    changed();
    // Bullet does not move a sleeping body, so without this it would hang in place when gravity is
    // switched on.
    wake_up();
}

void RigidBody::set_kinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    changed();
}

void RigidBody::set_constraints(std::uint32_t mask) {
    if (constraints_ == mask) return;
    constraints_ = mask;
    changed();
}

void RigidBody::set_freeze_rotation(bool x, bool y, bool z) {
    // Clears the rotation bits first, so that false frees an axis, and keeps the other
    // constraints. With only y true, FreezeRotationY is the one rotation bit left.
    std::uint32_t m = constraints_ & ~FreezeRotation;
    if (x) m |= FreezeRotationX;
    if (y) m |= FreezeRotationY;
    if (z) m |= FreezeRotationZ;
    set_constraints(m);
}

void RigidBody::set_continuous(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    changed();
}

glm::vec3 RigidBody::velocity() const {
    // The step changes the velocity of a simulated body, so Bullet's value is the current one.
    return entry_ ? to_glm(entry_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::set_velocity(glm::vec3 v) {
    if (!finite(v)) {
        log_warning(
            str("RigidBody on \"", game_object().name(), "\": velocity is not finite; ignored"));
        return;
    }
    velocity_ = v;
    if (!entry_) return;
    entry_->body->setLinearVelocity(to_bt(v));
    // Setting a velocity does not wake a Bullet body, and asleep it would not move.
    entry_->body->activate(true);
}

glm::vec3 RigidBody::angular_velocity() const {
    return entry_ ? to_glm(entry_->body->getAngularVelocity()) : angular_velocity_;
}

void RigidBody::set_angular_velocity(glm::vec3 w) {
    if (!finite(w)) {
        log_warning(str("RigidBody on \"", game_object().name(),
                        "\": angular velocity is not finite; ignored"));
        return;
    }
    angular_velocity_ = w;
    if (!entry_) return;
    entry_->body->setAngularVelocity(to_bt(w));
    entry_->body->activate(true);
}

// Force and Acceleration add to a total that Bullet applies over the next step; Impulse and
// VelocityChange alter the velocity at once. Kinematic bodies ignore all four.
void RigidBody::add_force(glm::vec3 f, ForceMode mode) {
    if (!finite(f)) {
        log_warning(
            str("RigidBody on \"", game_object().name(), "\": force is not finite; ignored"));
        return;
    }
    if (kinematic_) return;
    if (!entry_) {
        // Not simulated yet: keep what an instant change would give.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        // An impulse of 10 on a mass of 2 adds 5 to the velocity, while a velocity change of 10
        // adds 10. Force and Acceleration need a step to act over, so here they are dropped.
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    btRigidBody& b = *entry_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(to_bt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying by it first makes the result the same
            // for any mass.
            b.applyCentralForce(to_bt(f * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(to_bt(f));
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity() does not apply the linear factor as the calls above do, so it is
            // multiplied in here; an axis with factor 0 gains nothing.
            b.setLinearVelocity(b.getLinearVelocity() + to_bt(f) * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void RigidBody::add_explosion_force(float strength, glm::vec3 centre, float radius,
                                    float upwards_modifier, ForceMode mode) {
    if (!std::isfinite(strength) || !finite(centre) || !std::isfinite(radius) ||
        !std::isfinite(upwards_modifier)) {
        log_warning(str("RigidBody on \"", game_object().name(),
                        "\": explosion with a value that is not finite; ignored"));
        return;
    }
    glm::vec3 at = transform().position();
    float distance = glm::length(at - centre);
    // A radius of 0 or less means no limit and full strength at any distance.
    if (radius > 0.0f && distance >= radius) return;
    // Linear falloff: at distance 4 of radius 10 it is 0.6, so a strength of 50 pushes with 30.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upward without changing the falloff. A body 3 units to
    // the side with a modifier of 4 is pushed along (0.6, 0.8, 0).
    glm::vec3 dir = at - (centre - glm::vec3(0.0f, upwards_modifier, 0.0f));
    float len = glm::length(dir);
    // A body right at the lowered centre has no direction of its own and goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    add_force(dir * (strength * falloff), mode);
}

void RigidBody::move_rotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    if (!std::isfinite(rotation.w)) {
        log_warning(str("RigidBody on \"", game_object().name(),
                        "\": rotation move is not finite; ignored"));
        return;
    }
    if (!entry_) {
        transform().set_rotation(rotation);
        return;
    }
    // Only stored here for the physics world to carry out; a second call before that replaces the
    // first.
    entry_->has_rotation_move = true;
    entry_->rotation_move = rotation;
}

void RigidBody::sleep() {
    if (!entry_ || kinematic_) return;
    btRigidBody& b = *entry_->body;
    // Cleared so that the old motion does not resume when the body wakes.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::wake_up() {
    if (entry_) entry_->body->activate(true);
}

bool RigidBody::is_sleeping() const {
    return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::on_attach() {
    physics_ = world().system<PhysicsWorld>();
}

void RigidBody::on_detach() {
    if (physics_) {
        // The body leaves the simulation before its remaining ties are cut. body_detach() runs
        // even if it was not simulated at the time.
        if (entry_) physics_->body_leave(*this);
        physics_->body_detach(*this);
    }
    physics_ = nullptr;
}

void RigidBody::on_effective_change(bool active) {
    if (!physics_) return;
    // Checking entry_ keeps a repeated notice from joining or leaving twice.
    if (active && !entry_) physics_->body_join(*this);
    if (!active && entry_) physics_->body_leave(*this);
}

}  // namespace engine
