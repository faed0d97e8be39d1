/*
 * Opens the SDL display and points it at the render system's settings if the world has one; a
 * failed open returns null.
 */
#include "platform/app/Display.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SdlDisplay.hpp"

namespace engine {

std::unique_ptr<Display> create_display(const Options& options, World& world, std::string& error) {
    auto display = SdlDisplay::open(options, error);
    if (display)
        if (auto* rs = world.system<RenderSystem>()) display->follow(&rs->settings());
    return display;
}

}  // namespace engine
