// SPDX-License-Identifier: MIT
#pragma once
// The level a run is given on its command line (--level FILE or CODE, or the
// code of a browser link): the map text as it came, where it came from, and
// the map the file rules read from it. It opens first, as scene
// custom_level, unless --scene names another; a scene that edits levels
// (--scene editor) finds it in its world's state, world.state<CommandLineLevel>().
#include <optional>
#include <string>

#include "engine/core/WorldState.hpp"
#include "templates/LevelMap.hpp"

namespace treadfire {

struct CommandLineLevel : engine::WorldState {
    static constexpr const char* scene = "custom_level";

    std::string source;           // the file's path as given, or "code"
    std::string text;             // the map text, as in the file or in the code
    std::optional<LevelMap> map;  // empty in a run given no level

    // `value` as --level takes it: the map file of that name when there is
    // one, else a level code (or a link holding one). The level keeps no
    // stars or best time, and winning it opens no shipped level (its scene
    // is built so). A bad one gives nothing, with `error` as
    // "file:line:column: reason" ("code:1:column: reason" for a code).
    static std::optional<CommandLineLevel> read(const std::string& value, std::string& error);
    // `value` as a level code only.
    static std::optional<CommandLineLevel> read_code(const std::string& value, std::string& error);
};

}  // namespace treadfire
