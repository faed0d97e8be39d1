// SPDX-License-Identifier: MIT
#pragma once
// A simulated body on an object. The object's pose is the body's pose: each
// fixed step the physics world writes the body's position and rotation back
// to the transform, and a pose that game code sets on the transform moves
// (teleports) the body at the start of the next step, keeping its velocity.
// Between steps the renderer draws a moving body (and its children) between
// its last two step poses; the transform keeps the pose of the last step.
//
// Units: metres (world units), seconds, kilograms, newtons. The body's
// centre of mass is its object's origin. It collides through the colliders
// on its object and on its children (see Collider).
//
// Defaults: mass 1, drag 0, angular drag 0.05, gravity on, not kinematic,
// nothing frozen, continuous collision on.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

enum class ForceMode {
    Force,           // newtons, spread over the coming step: gains force * step / mass
    Impulse,         // newton-seconds, at once: gains impulse / mass
    VelocityChange,  // units/s added at once, whatever the mass
    Acceleration,    // units/s² over the coming step, whatever the mass
};

class RigidBody : public Component {
public:
    // Bits of constraints(): axes along or about which the body cannot move.
    static constexpr std::uint32_t FreezePositionX = 1u << 0;
    static constexpr std::uint32_t FreezePositionY = 1u << 1;
    static constexpr std::uint32_t FreezePositionZ = 1u << 2;
    static constexpr std::uint32_t FreezeRotationX = 1u << 3;
    static constexpr std::uint32_t FreezeRotationY = 1u << 4;
    static constexpr std::uint32_t FreezeRotationZ = 1u << 5;
    static constexpr std::uint32_t FreezeRotation =
        FreezeRotationX | FreezeRotationY | FreezeRotationZ;

    ~RigidBody() override;

    // Kilograms, > 0. Bad values are refused with a log line.
    float mass() const { return mass_; }
    void set_mass(float kg);
    // Per second, >= 0: each step the speed is divided by (1 + drag * step).
    float drag() const { return drag_; }
    void set_drag(float per_second);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // A kinematic body is moved only by game code (through its transform);
    // it pushes dynamic bodies and is not pushed back.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    // World axes, as a mask of the Freeze* bits.
    std::uint32_t constraints() const { return constraints_; }
    void set_constraints(std::uint32_t mask);
    void set_freeze_rotation(bool x, bool y, bool z);
    // Swept tests for bodies that move more than half their smallest size in
    // one step, so that small fast shells never pass through walls.
    bool continuous() const { return continuous_; }
    void set_continuous(bool on);

    // Units/s. A write wakes the body and holds for the coming step.
    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 v);
    // Radians/s about the world axes.
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 w);

    void add_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // A push away from `centre`, of `strength` at the centre falling linearly
    // to nothing at `radius` (radius <= 0: no fall-off), measured from the
    // centre to the body's centre of mass. The push is taken as coming from
    // `upwards_modifier` units below the centre, which tilts it upward and
    // lifts the body. A body at the centre itself is pushed straight up.
    void add_explosion_force(float strength, glm::vec3 centre, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Turns the body to `rotation` (world) in the coming step; its contacts
    // are resolved from there.
    void move_rotation(glm::quat rotation);

    // A sleeping body is not simulated until something wakes it: a touch by
    // an awake body, a force, a velocity write or wake_up().
    void sleep();
    void wake_up();
    bool is_sleeping() const;

protected:
    void on_attach() override;
    void on_detach() override;
    void on_effective_change(bool active) override;

private:
    friend class PhysicsWorld;
    void changed();

    PhysicsWorld* physics_ = nullptr;
    detail::BodyEntry* entry_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = true;
    std::uint32_t constraints_ = 0;
    // Kept while the body is not in a physics world.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angular_velocity_{0.0f};
    // World pose before and after the last step, for drawing in between
    // (PhysicsWorld::drawn_poses); a pose set by game code resets both.
    glm::vec3 step_from_position_{0.0f}, step_to_position_{0.0f};
    glm::quat step_from_rotation_{1, 0, 0, 0}, step_to_rotation_{1, 0, 0, 0};
};

}  // namespace engine
