// SPDX-License-Identifier: MIT
#pragma once
// Fits a card built for the wide screen into a narrower one (a portrait
// window, a large interface size): where the card fits, its children stay
// as built; else it takes the screen's width less a margin, each of its
// rows keeps its place if it still fits, a row of elements side by side
// that does not becomes a column, and what is too wide narrows (a text
// wraps or shrinks). The card grows by the rows it gains, and scrolls
// when that is taller than the screen. Only the card's own children move,
// and the screen's corner buttons given to dock(): where they no longer
// fit beside the card they join it as a row at its foot, so they neither
// cover its words nor scroll away from it (a hidden card leaves them to
// the card that shows; the later fit wins where two show).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class GameObject;
}

namespace treadfire::content {

class CardFit {
public:
    // Records the card's layout as built.
    explicit CardFit(engine::GameObject& card);
    // Buttons in the screen's corners, beside the card where there is room
    // (they may reach `overlap` units over the card's side, where it has no
    // words under them).
    CardFit& dock(std::vector<engine::GameObject*> corner_buttons, float overlap = rim);
    // Lays the card out for a canvas of `room` canvas units.
    void operator()(glm::vec2 room) const;

    static constexpr float inset = 24.0f;          // from the card's sides to its elements
    static constexpr float gap = 12.0f;            // between elements put in a column
    static constexpr float docked_height = 80.0f;  // of the corner buttons' row
    // How far a corner button may reach over the card's side, by default:
    // its rounded rim.
    static constexpr float rim = 40.0f;

private:
    struct Placement {
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
    };
    struct Child {
        engine::Ref<engine::RectTransform> rect;
        Placement built;
        bool stretched = false;         // spans the card's width (a title)
        float top = 0, height = 0;      // below the card's top, as built
        float centre_x = 0, width = 0;  // from the card's centre, as built
    };
    struct Corner {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::GameObject> home;  // its parent beside the card
        Placement built;
    };
    static Placement placement_of(const engine::RectTransform& rt);
    static void place(engine::RectTransform& rt, const Placement& p);
    void lay_out_card(glm::vec2 room) const;
    // Beside the card, or in a row at its foot; true when docked.
    bool place_corners(glm::vec2 room) const;

    engine::Ref<engine::RectTransform> card_;
    glm::vec2 size_{0.0f};
    std::vector<Child> children_;
    std::vector<Corner> corners_;
    float overlap_ = rim;
};

}  // namespace treadfire::content
