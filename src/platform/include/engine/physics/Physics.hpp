// SPDX-License-Identifier: MIT
#pragma once
// Shorthands for game code: the queries and gravity of the current world's
// PhysicsWorld (see there for what the queries see). Without a physics world
// queries find nothing and gravity reads (0, -9.81, 0).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;

class Physics {
public:
    // Every layer but "Ignore Raycast": what ray casts use unless told otherwise.
    static constexpr std::uint32_t default_raycast_layers = ~(1u << Layers::IgnoreRaycast);
    static constexpr std::uint32_t all_layers = 0xffffffffu;

    static bool raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                        std::uint32_t layer_mask, RaycastHit& out, bool hit_triggers = false);
    static std::vector<RaycastHit> raycast_all(glm::vec3 origin, glm::vec3 direction,
                                               float max_distance, std::uint32_t layer_mask,
                                               bool hit_triggers = false);
    static std::vector<Collider*> overlap_sphere(glm::vec3 centre, float radius,
                                                 std::uint32_t layer_mask = all_layers,
                                                 bool include_triggers = false);
    static glm::vec3 gravity();
    static void set_gravity(glm::vec3 g);
    // See PhysicsWorld::state_version and changes_since; without a physics
    // world: 0, and false with nothing reported.
    static std::uint64_t state_version();
    static bool changes_since(std::uint64_t& since, std::uint32_t layer_mask,
                              std::vector<Bounds>& out);
};

}  // namespace engine
