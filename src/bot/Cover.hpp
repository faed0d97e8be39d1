// SPDX-License-Identifier: MIT
#pragma once
// When the bot fights in the open and when it drives to cover: one gun on
// it is a duel, two are a crossfire to get out of.
#include <functional>
#include <span>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"

namespace treadfire::bot {

// An enemy gun that needs a clear line, and where it is.
using GunAt = std::pair<engine::ObjectId, glm::vec3>;

// Whether more than `most` of `guns`, leaving out `except`, would see a tank
// at c: within `range` and with `sees(c, gun)` true.
bool exposed(glm::vec3 c, std::span<const GunAt> guns, engine::ObjectId except, int most,
             float range, const std::function<bool(glm::vec3, glm::vec3)>& sees);

// Whether the bot stays and circles its target, rather than driving to a
// place with a clear shot out of the other guns' sight: only with the target
// in sight and near, no bonus being fetched, and at most one gun on the tank.
bool fight_in_the_open(bool fetching, bool target_in_sight, float distance, int seen_by);

}  // namespace treadfire::bot
