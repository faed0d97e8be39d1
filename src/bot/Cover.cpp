// SPDX-License-Identifier: MIT
#include "bot/Cover.hpp"

#include "bot/BotShared.hpp"

namespace treadfire::bot {

// Filters the guns by identity and flat range first, so the sight test runs only for those left,
// and stops at the first gun beyond the allowed number.
bool exposed(glm::vec3 c, std::span<const GunAt> guns, engine::ObjectId except, int most,
             float range, const std::function<bool(glm::vec3, glm::vec3)>& sees) {
    int n = 0;
    for (const auto& [who, at] : guns)
        if (who != except && glm::length(flat(at - c)) < range && sees(c, at) && ++n > most)
            return true;
    return false;
}

bool fight_in_the_open(bool fetching, bool target_in_sight, float distance, int seen_by) {
    // Distance 10 with one gun gives true; a second gun gives false.
    return !fetching && target_in_sight && distance < 10.5f && seen_by <= 1;
}

}  // namespace treadfire::bot
