// SPDX-License-Identifier: MIT
#include "engine/lang/LanguageDir.hpp"

#include "engine/os/DataPaths.hpp"

namespace engine {

std::filesystem::path language_dir() {
    return data_path("lang");
}

}  // namespace engine
