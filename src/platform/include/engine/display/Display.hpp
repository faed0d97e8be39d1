// SPDX-License-Identifier: MIT
#pragma once
// The window (or offscreen surface) with its GL context: device events into
// Input, drawing the world, presenting and screenshots; absent in a headless
// run without GL.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;
class ScreenControl;

// How to open the display. Zeroed fields take the defaults.
struct DisplayOptions {
    bool offscreen = false;   // SDL's offscreen driver: no window, no vsync (headless GL)
    bool fullscreen = false;  // desktop full screen (windows only)
    glm::ivec2 size{1280, 720};
    std::string title;                     // the window's title
    std::filesystem::path screenshot_dir;  // where the screenshot key saves; empty: none
};

class Display {
public:
    virtual ~Display() = default;
    // Pumps device events into the world's Input. False once the user asked
    // to close the window.
    virtual bool poll(World& world) = 0;
    // Draws the current state of the world and shows it.
    virtual void render(World& world) = 0;
    // PNG of the last drawn frame.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    // The last drawn frame as RGBA rows, top first; false when nothing was drawn.
    virtual bool read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) = 0;
    virtual glm::ivec2 drawable_size() const = 0;
    // The screen-size and resolution service the OS layer offers the game.
    virtual ScreenControl* screen_control() { return nullptr; }
    // Frames per second the App holds a window to (0: as fast as it goes);
    // `fallback` when the display cannot say.
    virtual int frame_cap(int fallback) const { return fallback; }
    // True while showing a frame waits for the display's refresh.
    virtual bool vsync() const { return false; }
};

// Opens a window, or an offscreen surface. Null with a one-line reason in
// `error` when that is impossible.
// The display follows the world's render settings (full screen, frame cap).
std::unique_ptr<Display> create_display(const DisplayOptions& options, World& world,
                                        std::string& error);

}  // namespace engine
