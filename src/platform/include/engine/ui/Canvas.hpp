// SPDX-License-Identifier: MIT
#pragma once
// The root of a UI tree, drawn as an overlay over the whole screen wherever
// it sits in the object tree (a control canvas under a moving object moves
// with it in the hierarchy, but draws and hit-tests in screen space).
//
// Scaling: a canvas covers the whole screen, a portrait one too (the 3D view
// there is a band, see Letterbox.hpp, and the UI also uses the bars). Canvas
// units map to pixels by scale_factor() = the smaller of view height /
// reference height and view width / reference width, so the reference layout
// fits whole on every shape (a wider or taller view just gets more room at
// the anchored edges); a portrait view fits the reference turned on its
// side instead; never below min_scale so that text in a small window stays
// readable. The player's interface size (UiSystem::ui_scale) multiplies it,
// a larger one only as far as leaves `narrowest` units across.
// Canvases draw in
// ascending sort_order (equal orders: in the order they were created), so a
// higher order is on top for drawing and hit tests.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Canvas : public Component {
public:
    int sort_order = 0;
    glm::vec2 reference_resolution{1280.0f, 720.0f};
    float min_scale = 0.5f;
    // False for a canvas sized for the hand rather than the eye (touch
    // sticks): the player's interface size leaves it alone.
    bool follows_ui_scale = true;
    // Canvas units across that a larger interface size keeps at least.
    float narrowest = 680.0f;

    // Pixels per canvas unit for a view of `view` pixels (a pure function).
    static float scale_for(glm::vec2 view, glm::vec2 reference, float min_scale);
    // Pixels per canvas unit for the world's current screen size, at the
    // player's interface size.
    float scale_factor() const;
    // The canvas's size in canvas units (screen size / scale).
    glm::vec2 size() const;
    glm::ivec2 screen_size() const;
    // The part of the screen the canvas covers: x, y, w, h in pixels.
    glm::vec4 view_rect() const;

    // Canvas space (canvas units, y up, origin bottom-left) to screen pixels
    // (top-left origin) and back.
    glm::vec2 to_screen(glm::vec2 canvas_point) const;
    glm::vec2 from_screen(glm::vec2 screen_px) const;
    // x, y, w, h in pixels of a layout's rectangle.
    glm::vec4 to_screen_rect(const RectLayout& layout) const;
    // The layout of the canvas itself: its whole area, origin bottom-left.
    RectLayout root_layout() const;

    // Creation order among canvases (ties of sort_order).
    std::uint64_t sequence() const { return sequence_; }

protected:
    void on_attach() override;
    void on_detach() override;

private:
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
