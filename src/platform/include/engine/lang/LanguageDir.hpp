// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>

namespace engine {

// Where the language files are: "lang" in the game's data folder (found as
// the level maps are, see DataPaths).
std::filesystem::path language_dir();

}  // namespace engine
