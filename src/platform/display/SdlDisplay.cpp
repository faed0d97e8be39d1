// SPDX-License-Identifier: MIT
#include "platform/display/SdlDisplay.hpp"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include "platform/render/Gl.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlInputSource.hpp"
#include "engine/render/PngWriter.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& options, std::string& error) {
    // One press must never arrive twice: no mouse events made from touches
    // and no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    d->headless_ = options.offscreen;
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own buffer only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        // In a browser: the canvas follows the page's size (set by the page,
        // and by SDL on every resize) at the device's pixel ratio.
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    glm::ivec2 size = glm::max(options.size, glm::ivec2(16));
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!d->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    d->fullscreen_ = options.fullscreen && !options.offscreen;
    d->context_ = SDL_GL_CreateContext(d->window_);
    if (!d->context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(d->window_, d->context_);
    // Vsync in the window until the settings ask for a fixed cap (the App's
    // frame cap still holds when the driver ignores it); never offscreen,
    // where frames run as fast as they can.
    d->vsync_ = SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1) == 0 && !options.offscreen;
    d->renderer_ = std::make_unique<GlRenderer>();
    if (!d->renderer_->init(error)) return nullptr;
    // Offscreen, the window is a buffer a swap leaves as it is, so the frame
    // can be drawn and read there.
    d->renderer_->keep_frame_in_window(options.offscreen);
    d->screenshot_dir_ = options.screenshot_dir;
    d->log_context();
#ifdef __EMSCRIPTEN__
    // A browser may take the WebGL context away (a GPU reset, too many
    // pages) and give it back empty: frames are skipped meanwhile, then the
    // renderer is made again and uploads what it draws anew.
    if (!options.offscreen) {
        auto lost = [](int, const void*, void* self) -> EM_BOOL {
            static_cast<SdlDisplay*>(self)->gl_lost_ = true;
            return EM_TRUE;  // asks the browser for the context back
        };
        auto restored = [](int, const void*, void* self) -> EM_BOOL {
            static_cast<SdlDisplay*>(self)->gl_restored_ = true;
            return EM_TRUE;
        };
        emscripten_set_webglcontextlost_callback("#canvas", d.get(), EM_FALSE, lost);
        emscripten_set_webglcontextrestored_callback("#canvas", d.get(), EM_FALSE, restored);
    }
#endif
    return d;
}

#ifdef __EMSCRIPTEN__
bool SdlDisplay::regain_context() {
    if (!gl_lost_) return true;
    if (!gl_restored_) return false;
    gl_lost_ = gl_restored_ = false;
    // The old objects went with the old context: deleting their names only
    // raises errors, cleared here so that the new set-up does not take them
    // for its own. The extensions the runtime turned on must be asked for again.
    renderer_.reset();
    while (glGetError() != GL_NO_ERROR) {
    }
    EM_ASM({
        var c = GL.currentContext;
        if (c) {
            c.initExtensionsDone = false;
            GL.initExtensions(c);
        }
    });
    renderer_ = std::make_unique<GlRenderer>();
    std::string error;
    if (!renderer_->init(error)) {
        log_error("graphics: the context came back, but " + error);
        gl_lost_ = true;
        return false;
    }
    renderer_->keep_frame_in_window(false);
    log_info("graphics: the context came back; the renderer was made again");
    return true;
}
#endif

void SdlDisplay::log_context() const {
    auto gl = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    SDL_version v{};
    SDL_GetVersion(&v);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::note(str("video: SDL ", int(v.major), '.', int(v.minor), '.', int(v.patch), ", driver ",
                  driver ? driver : "?"));
    Log::note(str("GL: vendor ", gl(GL_VENDOR), ", renderer ", gl(GL_RENDERER), ", version ",
                  gl(GL_VERSION), ", GLSL ", gl(GL_SHADING_LANGUAGE_VERSION)));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 px = drawable_size();
    Log::note(str("window ", ww, 'x', wh, ", drawable ", px.x, 'x', px.y,
                  headless_ ? " (offscreen)" : ""));
}

SdlDisplay::~SdlDisplay() {
    events_.reset();  // closes the pads before SDL goes
    // GL objects go while their context is still current.
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlDisplay::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void SdlDisplay::set_fullscreen(bool on) {
    if (headless_) return;
    if (on != fullscreen_) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullscreen_ = on;
            log_debug(on ? "display: full screen" : "display: windowed");
        } else {
            log_warning(std::string("display: cannot change the full-screen mode: ") +
                        SDL_GetError());
        }
    }
    if (settings_) settings_->fullscreen = fullscreen_;
}

void SdlDisplay::follow(RenderSettings* settings) {
    settings_ = settings;
    if (settings_ && !headless_) settings_->fullscreen = fullscreen_;
}

void SdlDisplay::apply_settings() {
    if (!settings_) return;
    if (settings_->fullscreen != fullscreen_) set_fullscreen(settings_->fullscreen);
    const int cap = std::max(0, settings_->frame_cap);
    if (cap == fixed_cap_) return;
    fixed_cap_ = cap;
    // A fixed cap paces frames itself, above the refresh rate too; offscreen
    // frames never wait.
    if (!headless_) vsync_ = SDL_GL_SetSwapInterval(cap > 0 ? 0 : 1) == 0 && cap == 0;
}

int SdlDisplay::choose_frame_cap(int fixed_cap, int refresh_rate, int fallback) {
    if (fixed_cap > 0) return fixed_cap;
    return refresh_rate > 0 ? refresh_rate : fallback;
}

int SdlDisplay::frame_cap(int fallback) const {
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const int refresh =
        index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
    return choose_frame_cap(fixed_cap_, refresh, fallback);
}

std::string SdlDisplay::clipboard_text() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlDisplay::set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        log_warning(str("clipboard: could not copy: ", SDL_GetError()));
}

bool SdlDisplay::set_resolution(glm::ivec2 size, bool fullscreen) {
    if (headless_) return false;
    set_fullscreen(fullscreen);
    // A window takes the asked size; full screen keeps the desktop's and the
    // render scale does the rest.
    if (!fullscreen) SDL_SetWindowSize(window_, size.x, size.y);
    return true;
}

bool SdlDisplay::toggles_fullscreen(int scancode, int modifiers) {
    if (scancode == SDL_SCANCODE_F11) return true;
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (modifiers & KMOD_ALT) != 0;
}

bool SdlDisplay::poll(World& world) {
    Input* input = world.system<Input>();
    // Opened at the first poll: pads join a window's game, never a headless run.
    if (!events_) {
        events_ = std::make_unique<SdlInputSource>(!headless_);
        // A desktop window is played with keys, mouse or pad until a finger
        // says otherwise; phones and pages start as a touch screen.
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
        if (input && !headless_) input->set_last_device(InputDevice::Keys);
#endif
    }
    SdlInputSource::Surface surface;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    surface.drawable = drawable_size();
    surface.window = glm::vec2(ww, wh);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (toggles_fullscreen(e.key.keysym.scancode, e.key.keysym.mod)) {
                set_fullscreen(!fullscreen_);
                // Alt+Enter is the window's: its Enter must not press a button too.
                if (e.key.keysym.scancode != SDL_SCANCODE_F11) continue;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !screenshot_dir_.empty()) {
                char stamp[32];
                std::time_t now = std::time(nullptr);
                std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
                std::string path =
                    (screenshot_dir_ / ("treadfire-" + std::string(stamp) + "-" +
                                        std::to_string(world.time().frame_count) + ".png"))
                        .string();
                std::string err;
                if (screenshot(path, err))
                    log_info("screenshot saved: " + path);
                else
                    log_warning("screenshot: " + err);
            }
        }
        if (input) events_->handle(e, *input, surface);
    }
    if (input) events_->rumble(*input);
    return open;
}

void SdlDisplay::render(World& world) {
    apply_settings();
#ifdef __EMSCRIPTEN__
    if (!regain_context()) return;
#endif
    glm::ivec2 size = drawable_size();
    renderer_->render(world, size);
    renderer_->present(size);
    SDL_GL_SwapWindow(window_);
}

bool SdlDisplay::read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
    return renderer_->read_frame(rgba, size);
}

bool SdlDisplay::screenshot(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    if (!renderer_->read_frame(rgba, size)) {
        error = "no frame drawn yet";
        return false;
    }
    return write_png(path, size.x, size.y, rgba, error);
}

}  // namespace engine
