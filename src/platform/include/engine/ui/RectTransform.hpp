// SPDX-License-Identifier: MIT
#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle
// (or the canvas) the usual way: anchors as fractions of the parent, a
// pivot as a fraction of the element, an anchored position (offset of the
// pivot from the anchor reference point) and a size delta (size beyond the
// anchors' span).
//
// Units: canvas units (the canvas's reference resolution is 1280x720), with
// y pointing UP (0,0 = bottom-left of the parent) as in most UI layouts;
// screen results are pixels with the origin at the TOP-left. The object's
// Transform local scale (x, y) scales the element and its children about
// the pivot; its position and rotation are not used by the UI. Objects
// without a RectTransform between an element and its canvas are passed
// through (their children lay out in the same parent rectangle).
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class Canvas;
class GameObject;

// Maps an element's local space (canvas units, y up, origin at its pivot)
// into its canvas's space (canvas units, y up, origin bottom-left).
struct RectLayout {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 local_min{0.0f};  // the element's rectangle in local space
    glm::vec2 local_max{0.0f};

    glm::vec2 to_canvas(glm::vec2 local) const { return offset + scale * local; }
    glm::vec2 to_local(glm::vec2 canvas) const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f,
                    0.5f};  // may change at run time; the rect moves around the anchored position
    glm::vec2 anchored_position{0.0f};
    glm::vec2 size_delta{100.0f, 100.0f};
    // An element that may be taller than its parent (a card on a small or
    // large-text screen) scrolls in it instead of running off: while it does
    // not fit between the parent's edges less scroll_margin, its top sits
    // `scroll` units above that band's top (kept inside the element). The UI
    // system scrolls it to the focused element, by the wheel and by drags.
    bool scroll_to_fit = false;
    float scroll = 0.0f;
    static constexpr float scroll_margin = 16.0f;

    // This element's layout given its parent's.
    RectLayout layout_in(const RectLayout& parent) const;
    // Layout from the nearest canvas down to this element; nullopt when the
    // element is under no canvas.
    std::optional<RectLayout> layout() const;
    // How far a scroll_to_fit element can scroll now (canvas units; 0 when
    // it fits or does not scroll).
    float scroll_range() const;
    // Moves `scroll` by `units` (down the element when positive), kept in range.
    void scroll_by(float units);

    // Nearest canvas on this object or above it.
    Canvas* canvas() const;

    // x, y, w, h in screen pixels (top-left origin); zero when under no canvas.
    glm::vec4 screen_rect() const;
    // Width and height in the element's own (unscaled) canvas units.
    glm::vec2 rect_size() const;
    bool contains_screen_point(glm::vec2 px) const;

    // Projects a screen point onto the element's plane: the point in local
    // space (canvas units, origin at the pivot, y up). False when the
    // element is under no canvas or is scaled to nothing.
    bool screen_to_local(glm::vec2 screen_px, glm::vec2& local) const;
    glm::vec2 local_to_screen(glm::vec2 local) const;

    // The pivot in screen pixels, and moving the element so that its pivot
    // lands on a screen point (changes anchored_position only).
    glm::vec2 screen_position() const;
    void set_screen_position(glm::vec2 screen_px);

    // Re-parents the object; with keep_screen_position the pivot stays on
    // the same screen point.
    void set_parent(GameObject* parent, bool keep_screen_position = true);
};

}  // namespace engine
