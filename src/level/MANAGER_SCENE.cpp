// SPDX-License-Identifier: MIT
#include "level/MANAGER_SCENE.hpp"

namespace treadfire {

void MANAGER_SCENE::ActiveGameManagers() {
    for (auto* o : {UI_CANVAS_EVENTS.get(), UI_CANVAS_GM.get(), GAME_MANAGERS.get(), Cam.get()})
        if (o) o->set_active(true);
}

void MANAGER_SCENE::on_start() {
    // Only roots can persist; a child goes with its root.
    for (auto* o : {&game_object(), UI_CANVAS_EVENTS.get(), UI_CANVAS_GM.get(), GAME_MANAGERS.get(),
                    Cam.get()})
        if (o) o->transform().root()->game_object().set_persistent(true);
}

}  // namespace treadfire
