// SPDX-License-Identifier: MIT
#include "engine/os/HeadlessScreen.hpp"

#include "engine/core/World.hpp"

namespace engine {

glm::ivec2 HeadlessScreen::screen_size() const {
    return world_.screen_size();
}

// Nothing is resized: the latest request is kept and counted, and screen_size() still follows the
// world.
bool HeadlessScreen::set_resolution(glm::ivec2 size, bool fullscreen) {
    last_ = Request{size, fullscreen};
    ++count_;
    return true;
}

}  // namespace engine
