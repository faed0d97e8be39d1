// SPDX-License-Identifier: MIT
#pragma once
// A horizontal slider over its element's rectangle, value 0..1 from left to
// right. A press sets the value under the finger; dragging keeps setting it,
// also outside the rectangle (clamped to its ends).
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace engine {

class Slider : public Selectable {
public:
    Signal<float> on_value_changed;
    Ref<RectTransform> fill_rect;    // stretched from the left to the value
    Ref<RectTransform> handle_rect;  // anchored at the value

    float value() const { return value_; }
    // Clamps to 0..1; fires on_value_changed when the value changes (and
    // notify is set).
    void set_value(float v, bool notify = true);
    void set_value_without_notify(float v) { set_value(v, false); }
    // Moves the fill and handle to the current value.
    void update_visuals();

    // A tenth of the range per step, when interactable.
    bool step(int direction) override;

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    void set_from_screen(glm::vec2 px);
    float value_ = 0.0f;
};

}  // namespace engine
