// SPDX-License-Identifier: MIT
#pragma once
// What the game may ask of the screen: its size and a new resolution. The
// window implements it; headless runs use HeadlessScreen.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class ScreenControl {
public:
    virtual ~ScreenControl() = default;
    // The screen (window drawable) size in pixels.
    virtual glm::ivec2 screen_size() const = 0;
    // Asks for a render resolution in pixels, full screen or windowed.
    // Sizes are checked by the caller (OsServices). False when refused.
    virtual bool set_resolution(glm::ivec2 size, bool fullscreen) = 0;
    // The clipboard's text ("" when it holds none): the system's for a
    // window; a screen without one keeps nothing.
    virtual std::string clipboard_text() const { return {}; }
    virtual void set_clipboard_text(const std::string& /*text*/) {}
};

}  // namespace engine
