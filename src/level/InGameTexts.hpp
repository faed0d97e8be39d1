// SPDX-License-Identifier: MIT
#pragma once
// The twelve in-level texts (pause, win and game-over panels, loading,
// start prompt), from the language files, in GameManager::TextInGame order.
#include <cstddef>

namespace treadfire {

inline constexpr std::size_t in_game_text_count = 12;

// Text of element 0..11 in a language of the language files; null for
// other elements and languages.
const char* in_game_text(std::size_t element, int language);

}  // namespace treadfire
