#pragma once
// The window (or offscreen surface) with its GL context: device events into
// Input, drawing the world, presenting and screenshots. Made by the render
// module; absent in a headless run without GL.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class World;
class ScreenControl;
struct Options;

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
    virtual glm::ivec2 drawable_size() const = 0;
    // The screen-size and resolution service the OS layer offers the game.
    virtual ScreenControl* screen_control() { return nullptr; }
    // Frames per second the App holds a window to (0: as fast as it goes);
    // `fallback` when the display cannot say.
    virtual int frame_cap(int fallback) const { return fallback; }
    // True while showing a frame waits for the display's refresh.
    virtual bool vsync() const { return false; }
};

// Opens a window, or an offscreen surface when options.headless (with gl).
// Null with a one-line reason in `error` when that is impossible.
std::unique_ptr<Display> create_display(const Options& options, World& world, std::string& error);

}  // namespace engine
