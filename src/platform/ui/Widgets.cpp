// SPDX-License-Identifier: MIT
#include "engine/ui/Widgets.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine::ui {

// Builders that assemble ready-made UI widgets in code. The RectPlacement helpers describe where a
// rect sits, make_rect turns such a description into an object with a RectTransform, and the other
// builders add graphics and controls on top, composing larger widgets from smaller ones. Only
// make_canvas sets up its rect itself. The builders return the new component by reference, so
// callers go on configuring it or reach its object through game_object().
RectPlacement RectPlacement::at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                glm::vec2 pivot) {
    RectPlacement s;
    s.anchor_min = s.anchor_max = anchor;
    s.position = position;
    s.size = size;
    s.pivot = pivot;
    return s;
}

// With the anchors on the parent's corners, size is a difference from the parent's size, so the
// inset counts twice and negative: an inset of 6 gives -12, and a 200 wide parent leaves 188.
RectPlacement RectPlacement::fill(float inset) {
    RectPlacement s;
    s.anchor_min = {0, 0};
    s.anchor_max = {1, 1};
    s.size = glm::vec2(-2.0f * inset);
    return s;
}

// Zero size makes the rect match the span between the anchors exactly. Callers can still change
// the result, as make_toggle does for its label.
RectPlacement RectPlacement::stretch(glm::vec2 anchor_min, glm::vec2 anchor_max) {
    RectPlacement s;
    s.anchor_min = anchor_min;
    s.anchor_max = anchor_max;
    s.size = {0, 0};
    return s;
}

Canvas& make_canvas(World& world, std::string name, GameObject* parent, int sort_order) {
    GameObject& o = world.create(std::move(name), parent);
    auto& rt = o.add_component<RectTransform>();
    rt.anchor_min = {0, 0};
    rt.anchor_max = {1, 1};
    rt.size_delta = {0, 0};
    auto& c = o.add_component<Canvas>();
    c.sort_order = sort_order;
    return c;
}

// The world is passed separately from the parent; the overload below takes it from the parent
// itself.
RectTransform& make_rect(World& world, GameObject& parent, std::string name,
                         const RectPlacement& s) {
    GameObject& o = world.create(std::move(name), &parent);
    auto& rt = o.add_component<RectTransform>();
    rt.anchor_min = s.anchor_min;
    rt.anchor_max = s.anchor_max;
    rt.pivot = s.pivot;
    rt.anchored_position = s.position;
    rt.size_delta = s.size;
    return rt;
}

RectTransform& make_rect(GameObject& parent, std::string name, const RectPlacement& s) {
    return make_rect(parent.world(), parent, std::move(name), s);
}

Image& make_image(GameObject& parent, std::string name, const RectPlacement& place, glm::vec4 color,
                  TexturePtr sprite) {
    GameObject& o = make_rect(parent, std::move(name), place).game_object();
    auto& img = o.add_component<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

Text& make_text(GameObject& parent, std::string name, const RectPlacement& place, std::string text,
                float font_size, TextAlign align, glm::vec4 color) {
    GameObject& o = make_rect(parent, std::move(name), place).game_object();
    auto& t = o.add_component<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.alignment = align;
    t.color = color;
    return t;
}

PanelGroup& make_panel(GameObject& parent, std::string name, const RectPlacement& place,
                       glm::vec4 background) {
    GameObject& o = make_rect(parent, std::move(name), place).game_object();
    // A background with zero alpha creates no Image at all, so such a panel has only its rect and
    // its PanelGroup.
    if (background.a > 0.0f) o.add_component<Image>().color = background;
    return o.add_component<PanelGroup>();
}

Button& make_button(GameObject& parent, std::string name, const RectPlacement& place,
                    std::string label, glm::vec4 color, float font_size) {
    // The background Image and the Button share one object, while the label is a child inset by 6
    // on each side.
    Image& bg = make_image(parent, std::move(name), place, color);
    GameObject& o = bg.game_object();
    auto& b = o.add_component<Button>();
    make_text(o, "Text", RectPlacement::fill(6.0f), std::move(label), font_size);
    return b;
}

// Inner sizes derive from place.size.y, so place needs a fixed height; with stretched anchors that
// value is only a difference from the parent. For a height of 40 the mark is inset by 8, the label
// starts 16 right of the box and its font size is 24.
Toggle& make_toggle(GameObject& parent, std::string name, const RectPlacement& place,
                    std::string label, bool on) {
    Image& box = make_image(parent, std::move(name), place, {0.95f, 0.95f, 0.95f, 1.0f});
    GameObject& o = box.game_object();
    auto& t = o.add_component<Toggle>();
    Image& mark = make_image(o, "Checkmark", RectPlacement::fill(place.size.y * 0.2f),
                             {0.15f, 0.6f, 0.25f, 1.0f});
    // Pointer hits pass the mark and land on the box behind it, which carries the Toggle.
    mark.raycast_target = false;
    RectPlacement label_place = RectPlacement::stretch({1, 0}, {1, 1});
    // A pivot on the label's left edge makes position.x the gap from the box's right edge. Both
    // anchors share x = 1, so 400 is the real width, while a height of 0 follows the box.
    label_place.pivot = {0, 0.5f};
    label_place.position = {place.size.y * 0.4f, 0};
    label_place.size = {400, 0};
    make_text(o, "Label", label_place, std::move(label), place.size.y * 0.6f,
              TextAlign::MiddleLeft);
    // The graphic is assigned before the state, so it is already in place when the initial value
    // is set.
    t.graphic = static_cast<Graphic*>(&mark);
    t.set_is_on_without_notify(on);
    return t;
}

Slider& make_slider(GameObject& parent, std::string name, const RectPlacement& place, float value) {
    Image& track = make_image(parent, std::move(name), place, {0.3f, 0.3f, 0.3f, 1.0f});
    GameObject& o = track.game_object();
    auto& s = o.add_component<Slider>();
    Image& fill =
        make_image(o, "Fill", RectPlacement::stretch({0, 0}, {1, 1}), {0.3f, 0.7f, 1.0f, 1.0f});
    fill.raycast_target = false;
    Image& handle =
        make_image(o, "Handle",
                   RectPlacement::at({0, 0.5f}, {0, 0}, {place.size.y * 1.4f, place.size.y * 1.4f}),
                   {1, 1, 1, 1});
    handle.raycast_target = false;
    // Both rects must be assigned before update_visuals, which runs last so that it works with the
    // parts and the starting value together.
    s.fill_rect = fill.game_object().get_component<RectTransform>();
    s.handle_rect = handle.game_object().get_component<RectTransform>();
    s.set_value_without_notify(value);
    s.update_visuals();
    return s;
}

Image& make_bar(GameObject& parent, std::string name, const RectPlacement& place, glm::vec4 color,
                float fill) {
    Image& bg = make_image(parent, std::move(name), place, {0.1f, 0.1f, 0.1f, 0.7f});
    Image& bar = make_image(bg.game_object(), "Fill", RectPlacement::fill(2.0f), color);
    bar.type = ImageType::Filled;
    bar.fill_amount = fill;
    bar.raycast_target = false;
    // The inner image is returned, not the background, so the caller can change fill_amount later.
    return bar;
}

}  // namespace engine::ui
