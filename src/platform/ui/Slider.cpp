// SPDX-License-Identifier: MIT
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

// Holds a value from 0 to 1 and shows it through the anchors of the fill and handle rectangles.
// Pointer presses, drags and navigation steps all end in set_value(), which reports a change if
// asked to.
void Slider::set_value(float v, bool notify) {
    // A NaN would pass through the clamp and reach the anchors.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, so rectangles assigned later catch up.
    update_visuals();
    if (changed && notify) on_value_changed.invoke(v);
}

void Slider::update_visuals() {
    if (RectTransform* f = fill_rect.get()) {
        f->anchor_min.x = 0.0f;
        f->anchor_max.x = value_;
    }
    if (RectTransform* h = handle_rect.get()) {
        // Equal anchors pin the handle to one point of its parent's width.
        h->anchor_min.x = value_;
        h->anchor_max.x = value_;
    }
}

void Slider::set_from_screen(glm::vec2 px) {
    if (!is_interactable()) return;
    auto* rt = game_object().get_component<RectTransform>();
    glm::vec2 local;
    if (!rt || !rt->screen_to_local(px, local)) return;
    auto l = rt->layout();
    float w = l->local_max.x - l->local_min.x;
    if (w <= 0.0f) return;
    // With local edges at -100 and 100, a press at x 50 gives 150 / 200 = 0.75; beyond the ends
    // set_value() clamps.
    set_value((local.x - l->local_min.x) / w);
}

bool Slider::step(int direction) {
    if (is_interactable()) set_value(value_ + 0.1f * static_cast<float>(direction));
    // True even when not interactable, so Left and Right do not carry the focus away from a
    // slider.
    return true;
}

void Slider::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    set_from_screen(e.position);
}

void Slider::on_drag(const PointerEvent& e) {
    set_from_screen(e.position);
}

}  // namespace engine
