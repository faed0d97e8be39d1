/*
 * Owns the SDL window, its OpenGL context and the renderer, and connects them to the game world.
 * Opening builds them in order of dependence, and the destructor takes them down while the context
 * is still current. Each frame, polling passes events to the input system and handles the full
 * screen and screenshot keys, then rendering draws the world and swaps the buffers. A headless
 * display goes through the same path with an offscreen driver, no vsync and no window changes.
 */
#include "platform/render/SdlDisplay.hpp"

#include <SDL.h>

#include <epoxy/gl.h>
#include <chrono>
#include <ctime>

#include "platform/app/CommandLine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/SdlInputSource.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/render/PngWriter.hpp"

namespace engine {

// Returns null with error filled in on failure. Once the object exists, an early return runs its
// destructor, which checks for a missing window or context.
std::unique_ptr<SdlDisplay> SdlDisplay::open(const Options& options, std::string& error) {
    // One press must never arrive twice: no mouse events made from touches
    // and no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    d->headless_ = options.headless;
    // These attributes apply to windows and contexts created later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own buffer only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.headless) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    glm::ivec2 size = glm::max(options.size, glm::ivec2(16));
    d->window_ = SDL_CreateWindow("Treadfire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, flags);
    if (!d->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    d->fullscreen_ = options.fullscreen && !options.headless;
    d->context_ = SDL_GL_CreateContext(d->window_);
    if (!d->context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The context must be current before the swap interval, the renderer's setup and glGetString,
    // which all act on it.
    SDL_GL_MakeCurrent(d->window_, d->context_);
    // Vsync in the window (the App's frame cap still holds when the driver
    // ignores it); never offscreen, where frames run as fast as they can.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    d->renderer_ = std::make_unique<GlRenderer>();
    if (!d->renderer_->init(error)) return nullptr;
    d->screenshot_dir_ = (options.data_dir.empty() ? PrefStore::default_data_dir()
                                                   : std::filesystem::path(options.data_dir)) /
                         "screenshots";
    log_debug(std::string("display: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return d;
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

// Counts pixels, which can outnumber window units on high-density screens. The minimum of 1 keeps
// a collapsed window from yielding a zero-sized frame.
glm::ivec2 SdlDisplay::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void SdlDisplay::set_fullscreen(bool on) {
    if (headless_) return;
    // The flag follows only a successful switch, so F11 always toggles from the real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

// Returns false when headless, where there is no visible window to change. Otherwise full screen
// is settled first, so the size is applied to an ordinary window.
bool SdlDisplay::set_resolution(glm::ivec2 size, bool fullscreen) {
    if (headless_) return false;
    set_fullscreen(fullscreen);
    // A window takes the asked size; full screen keeps the desktop's and the
    // render scale does the rest.
    if (!fullscreen) SDL_SetWindowSize(window_, size.x, size.y);
    return true;
}

// Drains the whole event queue before returning, even after a quit event, and reports the quit as
// false.
bool SdlDisplay::poll(World& world) {
    Input* input = world.system<Input>();
    // Opened at the first poll: pads join a window's game, never a headless run.
    if (!events_) events_ = std::make_unique<SdlInputSource>(!headless_);
    SdlInputSource::Surface surface;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    surface.drawable = drawable_size();
    surface.window = glm::vec2(ww, wh);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // Key repeats are skipped, or holding F11 would keep flipping the screen mode and holding
        // F12 would write a run of files.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) set_fullscreen(!fullscreen_);
            if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
                char stamp[32];
                std::time_t now = std::time(nullptr);
                std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
                // The time stamp only resolves seconds, so the frame count keeps two shots within
                // one second from sharing a name.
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
        // F11 and F12 are passed on as well, so the input system sees the same events as this
        // loop.
        if (input) events_->handle(e, *input, surface);
    }
    if (input) events_->rumble(*input);
    return open;
}

void SdlDisplay::render(World& world) {
    glm::ivec2 size = drawable_size();
    renderer_->render(world, size);
    renderer_->present(size);
    SDL_GL_SwapWindow(window_);
}

// Reads back the last rendered frame, so it fails until one has been drawn. It needs the GL
// context to be current.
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
