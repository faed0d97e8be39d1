#include "engine/display/Display.hpp"
#include "platform/display/SdlDisplay.hpp"

namespace engine {

std::unique_ptr<Display> create_display(const DisplayOptions& options, std::string& error) {
    return SdlDisplay::open(options, error);
}

}  // namespace engine
