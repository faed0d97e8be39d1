// SPDX-License-Identifier: MIT
#pragma once
// Base of the pressable widgets (button, toggle, slider): the interactable
// flag, the colour tint of the element's graphic while pressed or under the
// mouse, and how the
// element takes part in keyboard and pad focus (see FocusNavigator.hpp).
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class GameObject;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Takes the focus. Off for controls used during play (a pause button),
    // so the keys that steer the game never move a focus.
    bool navigable = true;
    // The screen's main action: the focus starts here when it opens.
    bool focus_first = false;
    // The way back: Escape (or a pad's B) presses it while it can take focus.
    bool cancel = false;
    // The element the focus outline goes around; this one when unset (a
    // full-screen tap target outlines its prompt instead).
    Ref<GameObject> focus_frame;
    glm::vec4 normal_color{1.0f};
    glm::vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    // Brighter than normal: the mouse pointer is over it (the UI system says).
    glm::vec4 hovered_color{1.2f, 1.2f, 1.2f, 1.0f};
    glm::vec4 disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, enabled, and every panel group above allows interaction.
    bool is_interactable() const;
    bool pressed() const { return presses_ > 0; }
    bool hovered() const { return hovered_; }
    void set_hovered(bool hovered) { hovered_ = hovered; }
    // Multiplied with the colour of the graphic on the same object.
    glm::vec4 tint() const;

    // A press by key or pad while focused: what a click does.
    virtual void submit() {}
    // Left (-1) or right (+1) while focused; true when the element used it
    // (a slider steps) instead of the focus moving.
    virtual bool step(int /*direction*/) { return false; }

    void on_pointer_down(const PointerEvent&) override;
    void on_pointer_up(const PointerEvent&) override;

private:
    int presses_ = 0;  // fingers holding it (each is released once)
    bool hovered_ = false;
};

}  // namespace engine
