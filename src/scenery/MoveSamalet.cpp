// SPDX-License-Identifier: MIT
#include "scenery/MoveSamalet.hpp"

#include "engine/core/Inspector.hpp"

namespace treadfire {

// Stores a reference to its own object at start, which the inspector then shows by name.
void MoveSamalet::on_start() {
    obj = game_object();
}

void MoveSamalet::inspect(engine::Inspector& in) {
    engine::GameObject* o = obj.get();
    in.field("obj", o ? o->name() : std::string());
}

}  // namespace treadfire
