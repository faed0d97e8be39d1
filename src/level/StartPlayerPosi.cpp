#include "level/StartPlayerPosi.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace treadfire {

void StartPlayerPosi::on_start() {
    world().destroy(&game_object());
}

}  // namespace treadfire
