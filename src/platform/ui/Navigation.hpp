#pragma once
// What moves the UI focus: requests from whatever device the player uses.
// Each device turns its own input into these, so the focus rules never
// depend on a device (the keyboard here; a pad adds its own reader).
#include <vector>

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

}  // namespace engine
