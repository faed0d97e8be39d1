// SPDX-License-Identifier: MIT
#pragma once
// What moves the UI focus: requests from whatever device the player uses.
// Each device turns its own input into these, so the focus rules never
// depend on a device (the keyboard here; a pad adds its own reader).
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Input;

enum class NavCommand {
    Up,
    Down,
    Left,
    Right,
    Next,      // the next element in the screen's reading order (wraps)
    Previous,  // the one before it
    Press,
    Back,
};

// The keyboard's requests this frame: arrows move, Tab / Shift+Tab step
// through the screen, Enter and Space press, Escape goes back.
void read_key_navigation(const Input& input, std::vector<NavCommand>& out);

// A stick as four arrows: one move each time it is pushed past `press`
// (-1..1, y down), along its stronger axis, and none again until it has
// come back inside `release`, so holding it never floods the focus.
// A game pad's requests this frame: the D-pad moves, A presses, B goes back.
void read_pad_navigation(const Input& input, std::vector<NavCommand>& out);

class StickNavigation {
public:
    float press = 0.5f;
    float release = 0.3f;
    void read(glm::vec2 stick, std::vector<NavCommand>& out);

private:
    bool pushed_ = false;
};

}  // namespace engine
