// SPDX-License-Identifier: MIT
#include "destruction/DestroyerTimeObject.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Schedules the removal as soon as the object starts. TimeDd is read here once, so it must be set
// before then.
void DestroyerTimeObject::on_start() {
    obj = game_object();
    world().destroy(obj.get(), TimeDd);
}

void DestroyerTimeObject::inspect(engine::Inspector& in) {
    in.field("TimeDd", TimeDd);
}

}  // namespace treadfire
