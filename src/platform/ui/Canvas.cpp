// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

float Canvas::scale_for(glm::vec2 view, glm::vec2 reference, float min_scale) {
    if (view.x <= 0.0f || view.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return std::max(min_scale, 1e-3f);
    // A portrait view fits the reference turned on its side (720 x 1280 for
    // the usual one): text as large as on the same window held landscape,
    // and the screens lay out in a column.
    const glm::vec2 fit = view.x < view.y ? glm::vec2(reference.y, reference.x) : reference;
    return std::max(std::min(view.x / fit.x, view.y / fit.y), min_scale);
}

glm::ivec2 Canvas::screen_size() const {
    return world().screen_size();
}

glm::vec4 Canvas::view_rect() const {
    // The whole screen even when portrait: the UI uses the bars around the
    // 3D view's band rather than squeezing into it.
    const glm::vec2 s = glm::max(glm::vec2(screen_size()), glm::vec2(1.0f));
    return {0.0f, 0.0f, s.x, s.y};
}

float Canvas::scale_factor() const {
    const glm::vec4 v = view_rect();
    const auto* ui = follows_ui_scale ? world().system<UiSystem>() : nullptr;
    const float base = scale_for({v.z, v.w}, reference_resolution, min_scale);
    const float user = ui ? ui->ui_scale() : 1.0f;
    // Larger text stops growing where the canvas would get narrower than
    // every screen can reflow to (a portrait window at the largest size).
    if (user > 1.0f) return std::min(base * user, std::max(base, v.z / narrowest));
    return base * user;
}

glm::vec2 Canvas::size() const {
    const glm::vec4 v = view_rect();
    return glm::vec2(v.z, v.w) / scale_factor();
}

glm::vec2 Canvas::to_screen(glm::vec2 c) const {
    const glm::vec4 v = view_rect();
    float k = scale_factor();
    // v.y + v.w is the bottom edge of the view, where canvas y is 0.
    return {v.x + c.x * k, v.y + v.w - c.y * k};
}

glm::vec2 Canvas::from_screen(glm::vec2 px) const {
    const glm::vec4 v = view_rect();
    float k = scale_factor();
    return {(px.x - v.x) / k, (v.y + v.w - px.y) / k};
}

glm::vec4 Canvas::to_screen_rect(const RectLayout& l) const {
    glm::vec2 a = l.to_canvas(l.local_min), b = l.to_canvas(l.local_max);
    // A negative scale swaps the corners, so they are sorted before the size is taken.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    glm::vec2 tl = to_screen({lo.x, hi.y});
    float k = scale_factor();
    return {tl.x, tl.y, (hi.x - lo.x) * k, (hi.y - lo.y) * k};
}

RectLayout Canvas::root_layout() const {
    RectLayout l;
    l.local_max = size();
    return l;
}

void Canvas::on_attach() {
    if (auto* ui = world().system<UiSystem>()) sequence_ = ui->add_canvas(*this);
}

void Canvas::on_detach() {
    if (auto* ui = world().system<UiSystem>()) ui->remove_canvas(*this);
}

}  // namespace engine
