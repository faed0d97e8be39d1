// SPDX-License-Identifier: MIT
#pragma once
// The answers of the bot's physics rays, kept while nothing a ray could meet
// has changed (the physics world's state version): in one frame its path
// searches ask about the same lines again and again, and a kept answer is
// the one a new ray would give.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.hpp"

namespace treadfire::bot {

class RayMemo {
public:
    // What engine::Physics::raycast answers (without triggers).
    bool raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                 std::uint32_t layer_mask, engine::RaycastHit& out);
    // What any query does to the world before it looks: brings in the
    // colliders that joined since. When a ray is left out because its answer
    // cannot matter, this keeps the world running on as if it had been cast
    // (when the joins come in changes what the next step does).
    static void touch();

private:
    // The exact bits of the ray: equal keys, the same ray.
    struct Key {
        std::uint32_t bits[8];
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Answer {
        bool found;
        engine::RaycastHit hit;
    };
    std::unordered_map<Key, Answer, KeyHash> answers_;
    std::uint64_t version_ = 0;
};

}  // namespace treadfire::bot
