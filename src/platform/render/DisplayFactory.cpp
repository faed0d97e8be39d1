#include "platform/app/Display.hpp"
#include "platform/render/SdlDisplay.hpp"

namespace engine {

std::unique_ptr<Display> create_display(const Options& options, World&, std::string& error) {
    return SdlDisplay::open(options, error);
}

}  // namespace engine
