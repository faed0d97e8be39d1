// SPDX-License-Identifier: MIT
#pragma once
// Keyboard and pad focus over the UI: which element a press by key goes to,
// and how requests move it.
//
// The candidates are the elements a finger could press right now (the UI
// system lists them: visible, interactable, navigable selectables that are
// on top at their own centre), so a panel that covers the screen takes the
// focus from what is under it, and a hidden or disabled element never has
// it. Rules, applied at the start of each frame:
// - a focused element that stopped being a candidate loses the focus, and
//   is remembered;
// - with no focus, the most recently remembered element that is a candidate
//   again takes it (closing a panel returns the focus to the button that
//   opened it), else the topmost candidate marked focus_first, else the
//   first one in reading order;
// - arrows move to the nearest candidate in that direction (none: it stays),
//   Next/Previous step through the reading order (top to bottom, left to
//   right), Press submits the focused element, Back submits the topmost
//   candidate marked cancel.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/ui/Navigation.hpp"

namespace engine {

class GameObject;
class Selectable;

struct FocusCandidate {
    GameObject* object = nullptr;
    Selectable* selectable = nullptr;
    glm::vec4 rect{0.0f};  // x, y, w, h in screen pixels
};

class FocusNavigator {
public:
    GameObject* focused() const { return focused_.get(); }
    void focus(GameObject* object);
    // Forgets the focus and what it remembered (a scene load).
    void clear();

    // Candidates in drawing order (topmost last).
    void refresh(const std::vector<FocusCandidate>& candidates);
    // True when the command pressed an element (Press or Back that reached one).
    bool apply(NavCommand command, const std::vector<FocusCandidate>& candidates);

    // The candidate an arrow in `direction` (screen pixels, y down) reaches
    // from candidate `from`; -1 when there is none that way.
    static int neighbour(const std::vector<FocusCandidate>& candidates, int from,
                         glm::vec2 direction);
    // Candidate indices top to bottom, each row left to right.
    static std::vector<int> reading_order(const std::vector<FocusCandidate>& candidates);

private:
    void remember(GameObject* object);

    Ref<GameObject> focused_;
    std::vector<Ref<GameObject>> history_;  // most recent last
};

}  // namespace engine
