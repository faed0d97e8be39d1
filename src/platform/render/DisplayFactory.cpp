#include "platform/app/Display.hpp"

namespace engine {

std::unique_ptr<Display> create_display(const Options&, World&, std::string& error) {
    error = "rendering is not available in this build";
    return nullptr;
}

}  // namespace engine
