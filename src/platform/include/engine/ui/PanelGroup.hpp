// SPDX-License-Identifier: MIT
#pragma once
// Alpha, interactivity and input blocking for an object and everything
// below it, multiplied through nested groups up to the canvas.
#include "engine/core/Component.hpp"

namespace engine {

class GameObject;

class PanelGroup : public Component {
public:
    float alpha = 1.0f;           // 0..1, multiplies every graphic below
    bool interactable = true;     // false: buttons, toggles and sliders below ignore presses
    bool blocks_raycasts = true;  // false: elements below are skipped by hit tests

    // The combined state of the groups on `object` and its ancestors, up to
    // and including the nearest canvas.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks_raycasts = true;
    };
    static State effective(const GameObject& object);
};

}  // namespace engine
