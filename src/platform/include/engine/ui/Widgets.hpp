// SPDX-License-Identifier: MIT
#pragma once
// Building common UI elements from code (every scene is built by code).
// Each function creates a child object under `parent` (inside a template
// or scene build it goes live with the rest of the tree) and returns its
// main component; the object is component.game_object().
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Font.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class PanelGroup;
class RectTransform;
class Slider;
class Text;
class Toggle;
class World;

namespace ui {

// Where an element goes in its parent (canvas units, y up).
struct RectPlacement {
    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};        // anchored position
    glm::vec2 size{100.0f, 100.0f};  // size delta

    // A fixed-size element whose pivot sits `position` away from one anchor
    // point of the parent ({0,0} bottom-left ... {1,1} top-right).
    static RectPlacement at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                            glm::vec2 pivot = {0.5f, 0.5f});
    // Stretched over the parent, `inset` canvas units in from every side.
    static RectPlacement fill(float inset = 0.0f);
    // Stretched between two anchor points of the parent.
    static RectPlacement stretch(glm::vec2 anchor_min, glm::vec2 anchor_max);
};

// A root canvas, or one under `parent` (it still draws over the screen).
Canvas& make_canvas(World& world, std::string name, GameObject* parent = nullptr,
                    int sort_order = 0);
RectTransform& make_rect(GameObject& parent, std::string name, const RectPlacement& place);
RectTransform& make_rect(World& world, GameObject& parent, std::string name,
                         const RectPlacement& place);
Image& make_image(GameObject& parent, std::string name, const RectPlacement& place,
                  glm::vec4 color = glm::vec4(1.0f), TexturePtr sprite = {});
Text& make_text(GameObject& parent, std::string name, const RectPlacement& place, std::string text,
                float font_size = 28.0f, TextAlign align = TextAlign::MiddleCenter,
                glm::vec4 color = glm::vec4(1.0f));
// A panel group with an optional background image (none when the colour's
// alpha is 0, so it does not take presses).
PanelGroup& make_panel(GameObject& parent, std::string name,
                       const RectPlacement& place = RectPlacement::fill(),
                       glm::vec4 background = glm::vec4(0.0f));
// A button with a background image and a centred label child "Text".
Button& make_button(GameObject& parent, std::string name, const RectPlacement& place,
                    std::string label, glm::vec4 color = {0.22f, 0.45f, 0.85f, 1.0f},
                    float font_size = 28.0f);
// A box with a checkmark child "Checkmark" and a label child "Label" to its right.
Toggle& make_toggle(GameObject& parent, std::string name, const RectPlacement& place,
                    std::string label, bool on = true);
// A track with children "Fill" and "Handle".
Slider& make_slider(GameObject& parent, std::string name, const RectPlacement& place,
                    float value = 1.0f);
// A horizontal bar: a background and a Filled image child "Fill".
Image& make_bar(GameObject& parent, std::string name, const RectPlacement& place, glm::vec4 color,
                float fill = 1.0f);

}  // namespace ui
}  // namespace engine
