// SPDX-License-Identifier: MIT
#pragma once
// Internal to the physics layer: what the physics world keeps per collider
// and per rigid body while they take part. Game code never includes this.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ColliderGeometry.hpp"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::detail {

struct BodyEntry;
struct ColliderEntry;

// The user pointer of every Bullet collision object we create.
struct Handle {
    BodyEntry* body = nullptr;          // the body object itself, or the body a trigger rides on
    ColliderEntry* collider = nullptr;  // set for static and trigger objects
    bool trigger = false;
    bool dynamic = false;  // a simulated (not kinematic) body
};

// One stay of a collider in the world, from joining to leaving. A collider
// that leaves and joins again gets a new entry, so old pairs never revive.
struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // order of joining; pair keys and result order use it
    bool live = true;          // false once it has left
    bool placed = false;       // has a Bullet presence (own object or a body's shape)
    bool needs_place = true;   // owner must be resolved again
    bool shape_dirty = true;
    bool trigger = false;
    int layer = 0;
    std::uint64_t version = 0;  // transform version last seen
    ColliderGeometry geometry;  // world shape at the last sync
    BodyEntry* owner =
        nullptr;  // body whose shape holds this solid, or on which this trigger rides
    RigidBody* owner_rb = nullptr;  // for event data; cleared when that body component goes
    std::size_t owner_rb_slot = 0;  // index in the world's list of owner_rb's colliders
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static or trigger collider
    Handle handle;
    btTransform local;  // pose relative to the owner body
};

struct BodyEntry {
    RigidBody* rb = nullptr;
    std::uint64_t serial = 0;
    bool live = true;
    bool in_world = false;
    bool shape_dirty = true;
    bool props_dirty = true;
    std::uint64_t version = 0;
    std::vector<ColliderEntry*> solids;  // in join order; index = compound child index
    std::vector<ColliderEntry*> riders;  // triggers riding on the body, any order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Handle handle;
    int group = 0;
    int mask = 0;
    bool has_rotation_move = false;
    glm::quat rotation_move{1, 0, 0, 0};
    glm::vec3 pre_velocity{0.0f};  // before the current step
    bool was_active = false;
};

// The Handle a collision object of ours carries; null for objects that are not ours.
inline Handle* handle_of(const btCollisionObject* o) {
    return static_cast<Handle*>(o->getUserPointer());
}

// The collider a contact point or ray hit belongs to: a compound body's
// child `index` picks one of its solids.
inline ColliderEntry* entry_of(const Handle* h, int index) {
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (!h->body) return nullptr;
    auto& s = h->body->solids;
    if (s.size() == 1) return s[0];
    if (index >= 0 && static_cast<std::size_t>(index) < s.size())
        return s[static_cast<std::size_t>(index)];
    return nullptr;
}

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform pose_of(glm::vec3 p, glm::quat q) {
    return btTransform(to_bt(q), to_bt(p));
}

}  // namespace engine::detail
