// SPDX-License-Identifier: MIT
#include "bot/RayMemo.hpp"

#include <cmath>
#include <cstring>

#include "engine/physics/Physics.hpp"

namespace treadfire::bot {

namespace {
// A float's exact bits (memcpy: the browser build's library has no bit_cast).
std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

std::size_t RayMemo::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
    for (std::uint32_t w : k.bits) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void RayMemo::touch() {
    static_cast<void>(engine::Physics::state_version());
}

bool RayMemo::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                      std::uint32_t layer_mask, engine::RaycastHit& out) {
    // A ray the world turns down touches nothing in it, not even its version.
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z) ||
        !(max_distance > 0.0f))
        return engine::Physics::raycast(origin, direction, max_distance, layer_mask, out);
    const std::uint64_t version = engine::Physics::state_version();
    if (version != version_) {
        answers_.clear();
        version_ = version;
    }
    const Key key{{bits(origin.x), bits(origin.y), bits(origin.z), bits(direction.x),
                   bits(direction.y), bits(direction.z), bits(max_distance), layer_mask}};
    auto [it, fresh] = answers_.try_emplace(key);
    if (fresh)
        it->second.found =
            engine::Physics::raycast(origin, direction, max_distance, layer_mask, it->second.hit);
    if (it->second.found) out = it->second.hit;
    return it->second.found;
}

}  // namespace treadfire::bot
