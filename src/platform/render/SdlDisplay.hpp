#pragma once
// The Display on SDL2: a resizable, high-DPI aware window with an OpenGL
// 3.3 core context (desktop fullscreen on F11 or --fullscreen, vsync), or
// for --headless --gl the same on SDL's offscreen video driver, which needs
// no X server. Device events go to the world's Input; F12 saves a
// screenshot into <data dir>/screenshots/.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Display.hpp"
#include "platform/os/ScreenControl.hpp"
#include "platform/render/GlRenderer.hpp"

struct SDL_Window;

namespace engine {

class SdlInputSource;

class SdlDisplay : public Display, public ScreenControl {
public:
    ~SdlDisplay() override;

    // Null with a reason when no window or context can be had.
    static std::unique_ptr<SdlDisplay> open(const Options& options, std::string& error);

    bool poll(World& world) override;
    void render(World& world) override;
    bool screenshot(const std::string& path, std::string& error) override;
    glm::ivec2 drawable_size() const override;
    ScreenControl* screen_control() override { return this; }
    // ScreenControl: the window's drawable, and a window size or desktop full screen.
    glm::ivec2 screen_size() const override { return drawable_size(); }
    bool set_resolution(glm::ivec2 size, bool fullscreen) override;

    GlRenderer& renderer() { return *renderer_; }
    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

private:
    SdlDisplay() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool headless_ = false;
    bool fullscreen_ = false;
    std::filesystem::path screenshot_dir_;
    std::unique_ptr<SdlInputSource> events_;  // device events into Input
};

}  // namespace engine
