#pragma once
#include <filesystem>

namespace engine {

// Where the language files are: "lang" under the first data directory that
// has one, looked for as the level maps are ($TREADFIRE_DATA, "data" next to
// the executable and one above it, the source tree's "data").
std::filesystem::path language_dir();

}  // namespace engine
