// SPDX-License-Identifier: MIT
#include "engine/ui/Navigation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.hpp"

namespace engine {

// Translates keyboard, pad and stick input into NavCommands, appended to the caller's list so that
// several devices can share one. The key and button readers keep no state between calls.
// StickNavigation does: pushed_ turns a held stick into a single command until it comes back
// towards the centre.
void read_key_navigation(const Input& in, std::vector<NavCommand>& out) {
    if (in.key_down(Key::Up)) out.push_back(NavCommand::Up);
    if (in.key_down(Key::Down)) out.push_back(NavCommand::Down);
    if (in.key_down(Key::Left)) out.push_back(NavCommand::Left);
    if (in.key_down(Key::Right)) out.push_back(NavCommand::Right);
    if (in.key_down(Key::Tab))
        out.push_back((in.key(Key::LeftShift) || in.key(Key::RightShift)) ? NavCommand::Previous
                                                                          : NavCommand::Next);
    // Both keys in the same frame still give one Press.
    if (in.key_down(Key::Enter) || in.key_down(Key::Space)) out.push_back(NavCommand::Press);
    if (in.key_down(Key::Escape)) out.push_back(NavCommand::Back);
}

void read_pad_navigation(const Input& in, std::vector<NavCommand>& out) {
    if (in.pad_button_down(PadButton::DpadUp)) out.push_back(NavCommand::Up);
    if (in.pad_button_down(PadButton::DpadDown)) out.push_back(NavCommand::Down);
    if (in.pad_button_down(PadButton::DpadLeft)) out.push_back(NavCommand::Left);
    if (in.pad_button_down(PadButton::DpadRight)) out.push_back(NavCommand::Right);
    if (in.pad_button_down(PadButton::A)) out.push_back(NavCommand::Press);
    if (in.pad_button_down(PadButton::B)) out.push_back(NavCommand::Back);
}

void StickNavigation::read(glm::vec2 s, std::vector<NavCommand>& out) {
    const float reach = std::max(std::abs(s.x), std::abs(s.y));
    if (pushed_) {
        // Re-arms below release, not press; with release the lower of the two, a stick trembling
        // around press does not repeat the command.
        if (reach < release) pushed_ = false;
        return;
    }
    if (!(reach > press)) return;  // also a NaN from a broken device
    pushed_ = true;
    // The larger axis decides, and an exact diagonal counts as horizontal: (0.7, -0.7) gives
    // Right.
    if (std::abs(s.x) >= std::abs(s.y))
        out.push_back(s.x > 0 ? NavCommand::Right : NavCommand::Left);
    else
        out.push_back(s.y > 0 ? NavCommand::Down : NavCommand::Up);
}

}  // namespace engine
