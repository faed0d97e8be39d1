// SPDX-License-Identifier: MIT
#include "level/StartPlayerPosi.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace treadfire {

// Destroys the marker's whole object from its own start hook, this component included.
void StartPlayerPosi::on_start() {
    world().destroy(&game_object());
}

}  // namespace treadfire
