// SPDX-License-Identifier: MIT
#pragma once
// The physics world of a World (world.system<PhysicsWorld>()), on Bullet 3.
//
// Each fixed step (World::frame calls fixed_step after every behaviour's
// physics-step hook):
//   1. colliders and bodies that joined, left or changed since the last step
//      are brought in (shape, layer, trigger flag, material, mass ...), and
//      poses that game code set on transforms are pushed into the bodies;
//   2. Bullet is stepped once by exactly dt;
//   3. the poses of awake dynamic bodies are written back to their transforms;
//   4. the step's contacts and trigger overlaps are compared with the last
//      step's and the hooks are delivered (see below).
//
// Hooks: on_contact_begin / stay / end (const Collision&) and
// on_trigger_enter / exit (Collider& other) go to every behaviour (enabled or
// not) on the collider's own object and, when it is another object, on its
// rigid body's object; both sides of a pair get them. Objects that are not
// active or are being destroyed get none. Per step all ends and exits come
// first, then begins, enters and stays, in the order the colliders joined.
// Contacts need a simulated (not kinematic) body on one side; trigger events
// come for any pair whose layers meet (see Layers), static ones too.
// Hooks may destroy, spawn, disable colliders or change layers: objects
// spawned join at the next step, layer changes apply at the next step.
// Scene loads and the world's teardown end pairs silently.
//
// Determinism: the same calls in the same order give the same results; no
// clock is read.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Subsystem.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/DebugLine.hpp"
#include "engine/physics/RaycastHit.hpp"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class RigidBody;
class Transform;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixed_step(float dt) override;
    void before_scene_load() override;
    void after_scene_load() override;

    // Units/s², default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 g);

    // Queries see bodies where the last step left them, plus colliders that
    // joined since; poses that game code set since the last step count from
    // the next step (or after sync_transforms()). The direction need not be
    // unit length; a zero or non-finite ray hits nothing. max_distance is
    // capped at 10000. Layer masks have bit n set for layer n. Rays starting
    // inside a collider do not hit that collider.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                 std::uint32_t layer_mask, RaycastHit& out, bool hit_triggers = false);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                        std::uint32_t layer_mask, bool hit_triggers = false);
    // Colliders sharing a point with the sphere, in joining order.
    std::vector<Collider*> overlap_sphere(glm::vec3 centre, float radius, std::uint32_t layer_mask,
                                          bool include_triggers = false);
    // Brings pending joins and transform changes in now, without stepping.
    void sync_transforms();

    // Where to draw the moving bodies this frame: `fraction` (0..1) of the
    // way from each body's pose before the last step to the pose it left
    // (World::fixed_step_fraction). Lists only simulated bodies that moved
    // in that step and whose transform game code has not moved since (a
    // turn in place keeps the position gliding, with the new rotation);
    // every other body is drawn at its transform.
    struct DrawnPose {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
    };
    void drawn_poses(float fraction, std::vector<DrawnPose>& out) const;

    // ---- what changed, for callers that keep results of queries ----
    // A number that changes whenever something a query can see may have
    // changed (a step, a collider joining, leaving, moving or changing
    // shape); while it stays the same, the same query gives the same answer.
    // Brings pending joins in first, as a query would.
    std::uint64_t state_version();
    // Colliders made or changed since the last step or query wait to join
    // the Bullet world until the next of either. A query between frames
    // brings them in sooner than the step would, which can change the order
    // Bullet meets them in; a replay notes when that happened and does the
    // same (bring_in_joins is what a query does first).
    bool joins_pending() const;
    void bring_in_joins();
    // The world boxes colliders on `layer_mask` took or left (joined, left,
    // moved, resized, changed layer) since `since`, which is then set to now:
    // pass 0 the first time (nothing is reported then; the record starts).
    // False when the record does not reach back that far, or has not been
    // kept for all of `layer_mask` (only the layers asked about before are):
    // recompute whatever depends on those layers from scratch. Brings pending joins in first.
    bool changes_since(std::uint64_t& since, std::uint32_t layer_mask, std::vector<Bounds>& out);

    // Collider wireframes for the renderer: static grey, awake bodies green,
    // sleeping bodies blue, kinematic magenta, triggers yellow.
    std::vector<DebugLine> debug_lines() const;

    // The Bullet world behind this one, as the last step left it, for
    // benchmarks that weigh Bullet's own share of a step on a copy of it.
    // Look, never change: the bookkeeping above assumes it alone does.
    const btDiscreteDynamicsWorld& bullet_world() const;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void collider_join(Collider& c);
    void collider_leave(Collider& c);
    void collider_changed(Collider& c);
    void collider_drop(Collider& c);
    void body_join(RigidBody& rb);
    void body_leave(RigidBody& rb);
    void body_changed(RigidBody& rb);
    void body_detach(RigidBody& rb);
    void body_drop(RigidBody& rb);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
