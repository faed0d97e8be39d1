#pragma once
// The twelve in-level texts (pause, win and game-over panels, loading,
// start prompt) in English (0) and Russian (1), in GameManager::TextInGame order.
#include <cstddef>

namespace treadfire {

inline constexpr std::size_t in_game_text_count = 12;

// Text of element 0..11 in language 0 or 1; null for anything else.
const char* in_game_text(std::size_t element, int language);

}  // namespace treadfire
