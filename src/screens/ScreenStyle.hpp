// SPDX-License-Identifier: MIT
#pragma once
// The look every screen shares (consent, menu, in-level HUD and panels):
// dark slate cards, an amber call to action, light titles, rounded buttons,
// all laid out on the 1280 x 720 reference canvas.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Widgets.hpp"

namespace engine {
class World;
}

namespace treadfire::content::style {

inline const glm::vec4 kPrimary{0.96f, 0.64f, 0.16f, 1.0f};
inline const glm::vec4 kSecondary{0.27f, 0.34f, 0.45f, 1.0f};
inline const glm::vec4 kDanger{0.80f, 0.28f, 0.24f, 1.0f};
inline const glm::vec4 kTitle{1.0f, 0.93f, 0.72f, 1.0f};
// Full-screen backdrop of the menu and consent screens.
inline const glm::vec4 kBack{0.06f, 0.08f, 0.11f, 1.0f};

// The card under a panel's widgets: opaque, so nothing of the screen under
// it shows through its words; the in-level one darker and clearer, so the
// arena shows through.
inline const glm::vec4 kCard{0.11f, 0.14f, 0.19f, 1.0f};
inline const glm::vec4 kConsentCard{0.12f, 0.15f, 0.20f, 1.0f};
// Spread over the screen under a panel that opens over another one.
inline const glm::vec4 kVeil{0.01f, 0.02f, 0.03f, 0.8f};
inline const glm::vec4 kLevelCard{0.09f, 0.11f, 0.15f, 0.94f};

// "Cameramy" for a screen with no 3D view: it only clears to kBack.
engine::GameObject& backdrop_camera(engine::World& w);

// A card: the rounded panel sprite with its corners kept round at any size.
engine::Image& card(engine::GameObject& parent, std::string name,
                    const engine::ui::RectPlacement& place, glm::vec4 color);

// A fixed-size element whose centre sits `pos` from its parent's centre.
engine::ui::RectPlacement centred(glm::vec2 pos, glm::vec2 size);

// A button drawn with the rounded button sprite; its label is child "Text".
engine::Button& sprite_button(engine::GameObject& parent, std::string name,
                              const engine::ui::RectPlacement& place, std::string label,
                              glm::vec4 color, float font_size);
engine::Text& label_of(engine::Button& b);

// A menu page: a full-screen panel group with the show/hide clips and a
// centred card of `size` (returned in `card`), as the controls page has;
// the card scrolls when it is taller than the screen.
engine::PanelGroup& page_panel(engine::GameObject& canvas, std::string name, glm::vec2 size,
                               engine::GameObject*& card);
// On such a card: `pos` from its top-left corner, canvas units, y up.
engine::ui::RectPlacement top_left(glm::vec2 pos, glm::vec2 size);
// Moves the child `name` of `parent` to `pos` with `size`, its anchors and
// pivot kept (a page's reflow); nothing when there is no such child.
void set_rect(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
// An empty text, left-aligned unless told.
engine::Text& caption(engine::GameObject& parent, std::string name,
                      const engine::ui::RectPlacement& place, float size, glm::vec4 color,
                      engine::TextAlign align = engine::TextAlign::MiddleLeft);

// Calls `call(target)` on each press while the target still exists.
template <class T, class F>
void on_click(engine::Button& b, engine::Ref<T> target, F call) {
    b.on_click.add_listener([target, call] {
        if (T* t = target.get()) call(*t);
    });
}

}  // namespace treadfire::content::style
