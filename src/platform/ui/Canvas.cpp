#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

float Canvas::scale_for(glm::ivec2 screen, glm::vec2 reference, float min_scale) {
    if (screen.y <= 0 || reference.y <= 0.0f) return std::max(min_scale, 1e-3f);
    return std::max(static_cast<float>(screen.y) / reference.y, min_scale);
}

glm::ivec2 Canvas::screen_size() const {
    return world().screen_size();
}

float Canvas::scale_factor() const {
    return scale_for(screen_size(), reference_resolution, min_scale);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(screen_size()) / scale_factor();
}

glm::vec2 Canvas::to_screen(glm::vec2 c) const {
    float k = scale_factor();
    return {c.x * k, static_cast<float>(screen_size().y) - c.y * k};
}

glm::vec2 Canvas::from_screen(glm::vec2 px) const {
    float k = scale_factor();
    return {px.x / k, (static_cast<float>(screen_size().y) - px.y) / k};
}

glm::vec4 Canvas::to_screen_rect(const RectLayout& l) const {
    glm::vec2 a = l.to_canvas(l.local_min), b = l.to_canvas(l.local_max);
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
