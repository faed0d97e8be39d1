#pragma once
// Base of the pressable widgets (button, toggle, slider): the interactable
// flag and the colour tint of the element's graphic while pressed.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    glm::vec4 normal_color{1.0f};
    glm::vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, enabled, and every panel group above allows interaction.
    bool is_interactable() const;
    bool pressed() const { return presses_ > 0; }
    // Multiplied with the colour of the graphic on the same object.
    glm::vec4 tint() const;

    void on_pointer_down(const PointerEvent&) override;
    void on_pointer_up(const PointerEvent&) override;

private:
    int presses_ = 0;  // fingers holding it (each is released once)
};

}  // namespace engine
