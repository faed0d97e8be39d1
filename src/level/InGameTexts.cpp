// SPDX-License-Identifier: MIT
#include "level/InGameTexts.hpp"

#include "engine/lang/Languages.hpp"

namespace treadfire {

namespace {
// The three ways out to the menu share one wording.
constexpr const char* keys[in_game_text_count] = {
    "level.pause",        "level.resume",
    "level.restart",      "level.exit_to_menu",
    "common.loading",     "level.completed",
    "level.next_level",   "level.exit_to_menu",
    "level.game_over",    "level.game_over_restart",
    "level.exit_to_menu", "level.tap_to_start",
};
}  // namespace

const char* in_game_text(std::size_t element, int language) {
    if (element >= in_game_text_count) return nullptr;
    return engine::languages().text(keys[element], language);
}

}  // namespace treadfire
