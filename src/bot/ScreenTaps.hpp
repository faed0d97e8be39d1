// SPDX-License-Identifier: MIT
#pragma once
// The bot's tapping finger: on buttons by name, or anywhere on the screen.
// A tap is down one frame and up the next; every device taps the panels
// after a level.
#include <glm/glm.hpp>

namespace engine {
class World;
class Input;
}  // namespace engine

namespace treadfire::bot {

class ScreenTaps {
public:
    // Nothing while a tap is still down.
    void tap(engine::World& w, glm::vec2 px);
    // Taps the middle of the visible, interactable widget `name`; false when
    // there is none.
    bool tap_visible(engine::World& w, const char* name);
    // Lifts a tap put down last frame; true when there was one.
    bool lift(engine::Input& input);
    bool down() const { return down_; }

private:
    bool down_ = false;
};

}  // namespace treadfire::bot
