// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

// A zero scale is swapped for a tiny one to avoid dividing by zero; the result is then huge and of
// no use, so screen_to_local() refuses such layouts beforehand.
glm::vec2 RectLayout::to_local(glm::vec2 canvas) const {
    glm::vec2 s = scale;
    if (s.x == 0.0f) s.x = 1e-20f;
    if (s.y == 0.0f) s.y = 1e-20f;
    return (canvas - offset) / s;
}

// Anchors are shares of the parent's rectangle, and size_delta is added to the span between them.
// In a parent 0..800 wide, with both anchors and the pivot at 0.5, size_delta 200 and
// anchored_position 10, the pivot lands at 410 and the local rectangle is -100..100.
RectLayout RectTransform::layout_in(const RectLayout& parent) const {
    glm::vec2 pmin = parent.local_min, pspan = parent.local_max - parent.local_min;
    glm::vec2 amin = pmin + anchor_min * pspan;
    glm::vec2 amax = pmin + anchor_max * pspan;
    glm::vec2 size = amax - amin + size_delta;
    glm::vec2 pivot_pos = amin + pivot * (amax - amin) + anchored_position;
    if (scroll_to_fit) {
        const float band_top = pmin.y + pspan.y - scroll_margin;
        // How much taller the card is than the band between the margins: 700 in a parent of 600
        // with a margin of 20 gives 140. y points up, so scroll 0 shows the card's top at the
        // band's top, and 140 its bottom at the band's bottom.
        const float over = size.y - (pspan.y - 2.0f * scroll_margin);
        if (over > 0.0f) {
            const float top = pivot_pos.y + (1.0f - pivot.y) * size.y;
            pivot_pos.y += band_top + std::clamp(scroll, 0.0f, over) - top;
        }
    }
    glm::vec3 s3 = transform().local_scale();
    RectLayout out;
    out.offset = parent.to_canvas(pivot_pos);
    out.scale = parent.scale * glm::vec2(s3.x, s3.y);
    // The local origin is the pivot, which is why offset is the pivot's place on the canvas.
    out.local_min = -pivot * size;
    out.local_max = (glm::vec2(1.0f) - pivot) * size;
    return out;
}

// The same amount as over in layout_in(); change both together. It is 0 if the direct parent has
// no RectTransform or there is no canvas.
float RectTransform::scroll_range() const {
    if (!scroll_to_fit) return 0.0f;
    const Transform* up = transform().parent();
    const auto* parent = up ? up->game_object().get_component<RectTransform>() : nullptr;
    const auto pl = parent ? parent->layout() : std::nullopt;
    if (!pl) return 0.0f;
    const float span = pl->local_max.y - pl->local_min.y;
    const float size = (anchor_max.y - anchor_min.y) * span + size_delta.y;
    return std::max(0.0f, size - (span - 2.0f * scroll_margin));
}

void RectTransform::scroll_by(float units) {
    // From where it shows: a scroll left from a taller card reads as its end.
    const float range = scroll_range();
    // With a stored scroll of 300, a range of 100 and units of -20 this gives 80; without the
    // inner clamp it would stay at 100 and the step would seem lost.
    scroll = std::clamp(std::clamp(scroll, 0.0f, range) + units, 0.0f, range);
}

Canvas* RectTransform::canvas() const {
    return game_object().get_component_in_parent<Canvas>();
}

// Empty when there is no canvas at or above the object. Objects without a RectTransform are passed
// over, and nothing is cached: each call walks the parents again.
std::optional<RectLayout> RectTransform::layout() const {
    // Collect the rect transforms from here up to the canvas, then lay out
    // top-down.
    std::vector<const RectTransform*> chain;
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& o = t->game_object();
        if (Canvas* c = o.get_component<Canvas>()) {
            root = c;
            break;
        }
        if (auto* rt = o.get_component<RectTransform>()) chain.push_back(rt);
    }
    if (!root) return std::nullopt;
    RectLayout l = root->root_layout();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) l = (*it)->layout_in(l);
    return l;
}

glm::vec4 RectTransform::screen_rect() const {
    auto l = layout();
    if (!l) return glm::vec4(0.0f);
    // canvas() needs no null check here, because layout() has a value only below or on a canvas.
    return canvas()->to_screen_rect(*l);
}

glm::vec2 RectTransform::rect_size() const {
    auto l = layout();
    return l ? l->local_max - l->local_min : glm::vec2(0.0f);
}

bool RectTransform::contains_screen_point(glm::vec2 px) const {
    glm::vec4 r = screen_rect();
    // The right and bottom edges are outside, so a point on the border of two touching rectangles
    // belongs to one of them, and an empty rectangle contains nothing.
    return px.x >= r.x && px.y >= r.y && px.x < r.x + r.z && px.y < r.y + r.w;
}

// On false, local is left as it was.
bool RectTransform::screen_to_local(glm::vec2 screen_px, glm::vec2& local) const {
    auto l = layout();
    if (!l || l->scale.x == 0.0f || l->scale.y == 0.0f) return false;
    Canvas* c = canvas();
    if (c->scale_factor() <= 0.0f) return false;
    local = l->to_local(c->from_screen(screen_px));
    return true;
}

glm::vec2 RectTransform::local_to_screen(glm::vec2 local) const {
    auto l = layout();
    if (!l) return glm::vec2(0.0f);
    return canvas()->to_screen(l->to_canvas(local));
}

glm::vec2 RectTransform::screen_position() const {
    return local_to_screen({0, 0});
}

void RectTransform::set_screen_position(glm::vec2 screen_px) {
    auto l = layout();
    if (!l || game_object().get_component<Canvas>()) return;  // a canvas fills the screen
    Canvas* c = canvas();
    if (c->scale_factor() <= 0.0f) return;
    // The pivot moves by the difference, measured in the parent's units.
    glm::vec2 canvas_delta = c->from_screen(screen_px) - l->offset;
    glm::vec3 s3 = transform().local_scale();
    // The layout's scale includes this object's own, which is divided out again: 30 canvas units
    // under a parent scale of 2 move the anchored position by 15. An own scale of 0 leaves
    // parent_scale at 0, and the next line gives up.
    glm::vec2 parent_scale = l->scale / glm::vec2(s3.x == 0 ? 1 : s3.x, s3.y == 0 ? 1 : s3.y);
    if (parent_scale.x == 0.0f || parent_scale.y == 0.0f) return;
    anchored_position += canvas_delta / parent_scale;
}

void RectTransform::set_parent(GameObject* parent, bool keep_screen_position) {
    // Must be read before the parent changes, since the layout comes from the parents.
    glm::vec2 before = screen_position();
    transform().set_parent(parent ? &parent->transform() : nullptr, false);
    if (keep_screen_position) set_screen_position(before);
}

}  // namespace engine
