// SPDX-License-Identifier: MIT
#pragma once
// Level codes: a map's text packed small and written in letters and digits
// only, so that it pastes whole into a chat (no markup characters a chat
// would eat) and into a web address ("…/#level=CODE").
//
// A code is "TF", the format's version ("1"), then the packed bytes in
// blocks of 8 bytes to 11 characters (the 58 letters and digits left when
// 0, O, I and l, easily misread, are taken out). The bytes hold the text's
// length, the length of the compressed text, the compressed text, and a
// CRC-32 of the text. The compression is an adaptive arithmetic coder that
// predicts a grid cell from its neighbours and a header line from the
// usual header, so a 12x12 level comes to about 70 characters.
#include <optional>
#include <string>
#include <string_view>

#include "templates/LevelMap.hpp"

namespace treadfire {

// Longest map text a code carries, far above the largest grid with a long
// header; encode_level_code gives "" for a longer text.
inline constexpr std::size_t level_code_max_text = 64 * 1024;

// The code of `map_text`, byte for byte: decoding gives the same text back.
std::string encode_level_code(std::string_view map_text);

// The map text in `code`. The code may come with blanks or line breaks a
// chat put in, or as a whole link ending in "#level=CODE". A bad code gives
// false and `error` as one sentence "code:1:COLUMN: reason", the column
// counted in `code` as given; `map_text` is then left as it was.
bool decode_level_code(std::string_view code, std::string& map_text, std::string& error);

// A code read as a level: decoded, then checked by the parser and rules of a
// map file. A map the rules refuse is reported at "code:1:1", with the line
// and column in the map where it goes wrong. The map's name is "".
std::optional<LevelMap> read_level_code(std::string_view code, std::string& error);

}  // namespace treadfire
