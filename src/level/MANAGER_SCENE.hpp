// SPDX-License-Identifier: MIT
#pragma once
// Keeps a set of manager objects alive across scene loads and can switch
// them on together.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class MANAGER_SCENE : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> UI_CANVAS_EVENTS;
    engine::Ref<engine::GameObject> UI_CANVAS_GM;
    engine::Ref<engine::GameObject> GAME_MANAGERS;
    engine::Ref<engine::GameObject> Cam;

    // Activates the four objects, in field order (scene-invoked).
    void ActiveGameManagers();

    void on_start() override;
};

}  // namespace treadfire
