// SPDX-License-Identifier: MIT
#pragma once
// The Display on SDL2: a resizable, high-DPI aware window with an OpenGL
// 3.3 core context (desktop fullscreen on F11, Alt+Enter or --fullscreen,
// vsync), or for --headless --gl the same on SDL's offscreen video driver,
// which needs no X server. Device events go to the world's Input; F12 saves a
// screenshot into <data dir>/screenshots/. The window follows the window
// part of the render settings (full screen, frame cap) every frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Display.hpp"
#include "engine/os/ScreenControl.hpp"
#include "engine/render/RenderSystem.hpp"
#include "platform/render/GlRenderer.hpp"

struct SDL_Window;

namespace engine {

class SdlInputSource;

class SdlDisplay : public Display, public ScreenControl {
public:
    ~SdlDisplay() override;

    // Null with a reason when no window or context can be had.
    static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options, std::string& error);

    bool poll(World& world) override;
    void render(World& world) override;
    bool screenshot(const std::string& path, std::string& error) override;
    bool read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;
    glm::ivec2 drawable_size() const override;
    ScreenControl* screen_control() override { return this; }
    // ScreenControl: the window's drawable, and a window size or desktop full screen.
    glm::ivec2 screen_size() const override { return drawable_size(); }
    bool set_resolution(glm::ivec2 size, bool fullscreen) override;
    std::string clipboard_text() const override;
    void set_clipboard_text(const std::string& text) override;

    int frame_cap(int fallback) const override;
    bool vsync() const override { return vsync_; }

    GlRenderer& renderer() { return *renderer_; }
    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The settings whose fullscreen and frame_cap this window follows; F11
    // writes fullscreen there. Null: neither.
    void follow(RenderSettings* settings);

    // F11 or Alt+Enter (either Enter, either Alt): SDL scancode and key modifiers.
    static bool toggles_fullscreen(int scancode, int modifiers);
    // A fixed cap (> 0) wins; otherwise the display's refresh rate (> 0),
    // otherwise the fallback.
    static int choose_frame_cap(int fixed_cap, int refresh_rate, int fallback);

private:
    SdlDisplay() = default;
    // The SDL version and video driver, the GL driver and the sizes, for the log.
    void log_context() const;
    void apply_settings();
#ifdef __EMSCRIPTEN__
    // False while the browser holds the WebGL context; once it gives it
    // back, makes the renderer again (true).
    bool regain_context();
    bool gl_lost_ = false;
    bool gl_restored_ = false;
#endif

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int fixed_cap_ = 0;
    RenderSettings* settings_ = nullptr;
    std::filesystem::path screenshot_dir_;
    std::unique_ptr<SdlInputSource> events_;  // device events into Input
};

}  // namespace engine
