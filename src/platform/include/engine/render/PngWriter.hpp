// SPDX-License-Identifier: MIT
#pragma once
// Writes RGBA8 pixels (top row first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Creates missing parent directories. False with a reason naming the path.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine
