// SPDX-License-Identifier: MIT
#include "level/ArenaBounds.hpp"

#include "engine/core/Inspector.hpp"

namespace treadfire {

bool ArenaBounds::contains(glm::vec3 p) const {
    // Written so that a NaN position counts as outside.
    return p.y >= floor && p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y;
}

void ArenaBounds::inspect(engine::Inspector& in) {
    in.field("min", min);
    in.field("max", max);
    in.field("floor", floor);
}

}  // namespace treadfire
