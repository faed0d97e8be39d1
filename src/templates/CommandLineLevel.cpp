// SPDX-License-Identifier: MIT
#include "templates/CommandLineLevel.hpp"

#include <filesystem>

#include "templates/LevelCode.hpp"

namespace treadfire {

namespace {

// What a player pastes from a chat or a link, rather than a path (a code
// holds neither dots nor slashes).
bool looks_like_a_code(const std::string& value) {
    const std::size_t start = value.find_first_not_of(" \t\r\n");
    // The npos test comes first because compare throws for a start past the end, which is what an
    // empty or blank value would give it.
    return (start != std::string::npos && value.compare(start, 2, "TF") == 0 &&
            value.find_first_of("./") == std::string::npos) ||
           value.find("#level=") != std::string::npos;
}

}  // namespace

std::optional<CommandLineLevel> CommandLineLevel::read(const std::string& value,
                                                       std::string& error) {
    std::error_code ec;
    // An existing file wins even if its name begins with TF. Through ec a failed lookup reports
    // false instead of throwing, so the value may still be tried as a code.
    if (!std::filesystem::exists(value, ec) && looks_like_a_code(value))
        return read_code(value, error);
    CommandLineLevel level;
    level.source = value;
    if (!LevelMap::read_text(value, level.text, error)) return std::nullopt;
    level.map = LevelMap::parse(level.text, value, error);
    if (!level.map) return std::nullopt;
    level.map->name.clear();
    return level;
}

std::optional<CommandLineLevel> CommandLineLevel::read_code(const std::string& value,
                                                            std::string& error) {
    CommandLineLevel level;
    level.source = "code";
    // The text is decoded before the map is read, and either step failing returns nothing, so a
    // returned level holds both.
    if (!decode_level_code(value, level.text, error)) return std::nullopt;
    level.map = read_level_code(value, error);
    if (!level.map) return std::nullopt;
    return level;
}

}  // namespace treadfire
