// SPDX-License-Identifier: MIT
#pragma once
// The editor's and My Levels' words, in the player's language ("" for a
// key no language file has, which the language files' test rules out).
#include <string>

namespace treadfire::editor {

std::string editor_text(const char* key);

}  // namespace treadfire::editor
