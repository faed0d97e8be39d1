// SPDX-License-Identifier: MIT
#include "engine/core/World.hpp"
#include "engine/display/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "platform/display/SdlDisplay.hpp"

namespace engine {

// Opens the SDL display, null on failure, and ties it to the RenderSystem's settings if there is
// one; the display keeps only a raw pointer to them.
std::unique_ptr<Display> create_display(const DisplayOptions& options, World& world,
                                        std::string& error) {
    auto display = SdlDisplay::open(options, error);
    if (display)
        if (auto* rs = world.system<RenderSystem>()) display->follow(&rs->settings());
    return display;
}

}  // namespace engine
