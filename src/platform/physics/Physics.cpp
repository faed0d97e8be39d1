// SPDX-License-Identifier: MIT
#include "engine/physics/Physics.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
// Static access to the physics of the current world. Each call looks up the world and its
// PhysicsWorld afresh through current, so nothing is held when worlds change. With no world or no
// physics in it, queries find nothing and setters do nothing.
PhysicsWorld* current() {
    World* w = World::current_or_null();
    return w ? w->system<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                      std::uint32_t layer_mask, RaycastHit& out, bool hit_triggers) {
    PhysicsWorld* p = current();
    // Without physics, out stays as the caller left it, so it may be read only after true.
    return p && p->raycast(origin, direction, max_distance, layer_mask, out, hit_triggers);
}

std::vector<RaycastHit> Physics::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                             float max_distance, std::uint32_t layer_mask,
                                             bool hit_triggers) {
    PhysicsWorld* p = current();
    if (!p) return {};
    return p->raycast_all(origin, direction, max_distance, layer_mask, hit_triggers);
}

std::vector<Collider*> Physics::overlap_sphere(glm::vec3 centre, float radius,
                                               std::uint32_t layer_mask, bool include_triggers) {
    PhysicsWorld* p = current();
    if (!p) return {};
    return p->overlap_sphere(centre, radius, layer_mask, include_triggers);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* p = current();
    // Falls back to the usual 9.81 downwards along y when there is no physics to ask.
    return p ? p->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::set_gravity(glm::vec3 g) {
    // Not remembered: gravity set before there is a physics world is lost.
    if (PhysicsWorld* p = current()) p->set_gravity(g);
}

std::uint64_t Physics::state_version() {
    PhysicsWorld* p = current();
    return p ? p->state_version() : 0;
}

bool Physics::changes_since(std::uint64_t& since, std::uint32_t layer_mask,
                            std::vector<Bounds>& out) {
    PhysicsWorld* p = current();
    // Without physics this gives false and leaves both since and out unchanged.
    return p && p->changes_since(since, layer_mask, out);
}

}  // namespace engine
