// SPDX-License-Identifier: MIT
#include "engine/render/PngWriter.hpp"

#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The sizes are widened before multiplying so that a large image can't overflow int. Rows must
    // be packed, with four bytes per pixel.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no image to write to " + path;
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // The error code keeps this call from throwing. Its value isn't read, because a missing
    // directory makes the write below fail and report.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
