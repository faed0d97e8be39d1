// SPDX-License-Identifier: MIT
#include "screens/ScreenStyle.hpp"

#include "art/Art.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire::content::style {

// Wraps the engine's widget makers with the look the screens share: sprites, colours and common
// placements. Builders create named children through these helpers, and layout functions later
// pass the same names to set_rect to move them. The placement helpers settle what a position
// means: centred() measures from the parent's centre, top_left() from its top-left corner to the
// child's own, so y is negative going down.
engine::GameObject& backdrop_camera(engine::World& w) {
    engine::GameObject& cam = w.create("Cameramy");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>().clear_color = kBack;
    return cam;
}

engine::Image& card(engine::GameObject& parent, std::string name,
                    const engine::ui::RectPlacement& place, glm::vec4 color) {
    engine::Image& c = engine::ui::make_image(parent, std::move(name), place, color,
                                              art::sprite(art::Sprite::Panel));
    c.slice = 24.0f;  // the sprite's rim and corner
    c.raycast_target = false;
    return c;
}

engine::ui::RectPlacement centred(glm::vec2 pos, glm::vec2 size) {
    return engine::ui::RectPlacement::at({0.5f, 0.5f}, pos, size);
}

engine::Button& sprite_button(engine::GameObject& parent, std::string name,
                              const engine::ui::RectPlacement& place, std::string label,
                              glm::vec4 color, float font_size) {
    engine::Button& b =
        engine::ui::make_button(parent, std::move(name), place, std::move(label), color, font_size);
    // A button whose object has no Image simply keeps its look.
    if (auto* img = b.game_object().get_component<engine::Image>())
        img->sprite = art::sprite(art::Sprite::Button);
    return b;
}

// Requires the button's child "Text" with a Text component, as the result is dereferenced
// unchecked.
engine::Text& label_of(engine::Button& b) {
    return *b.game_object().find_child("Text")->get_component<engine::Text>();
}

// Returns the group covering the whole canvas, with a fully transparent background, and hands back
// through `card` the object the page's content belongs on. Callers show or hide the group, not the
// card.
engine::PanelGroup& page_panel(engine::GameObject& canvas, std::string name, glm::vec2 size,
                               engine::GameObject*& card) {
    engine::PanelGroup& group = engine::ui::make_panel(
        canvas, std::move(name), engine::ui::RectPlacement::fill(), glm::vec4(0.0f));
    engine::StandardClips::add_panel_clips(group.game_object());
    card = &style::card(group.game_object(), "Card",
                        engine::ui::RectPlacement::at({0.5f, 0.5f}, {0, 0}, size), kCard)
                .game_object();
    card->get_component<engine::RectTransform>()->scroll_to_fit = true;
    return group;
}

engine::ui::RectPlacement top_left(glm::vec2 pos, glm::vec2 size) {
    return engine::ui::RectPlacement::at({0, 1}, pos, size, {0, 1});
}

// Changes position and size but not anchors or pivot, so `pos` is read against whatever placement
// the object was built with. A missing child or RectTransform is skipped without notice.
void set_rect(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* o = parent.find_child(name);
    auto* rt = o ? o->get_component<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchored_position = pos;
    rt->size_delta = size;
}

// The text starts empty; the caller keeps the returned reference to fill it in later.
engine::Text& caption(engine::GameObject& parent, std::string name,
                      const engine::ui::RectPlacement& place, float size, glm::vec4 color,
                      engine::TextAlign align) {
    return engine::ui::make_text(parent, std::move(name), place, "", size, align, color);
}

}  // namespace treadfire::content::style
