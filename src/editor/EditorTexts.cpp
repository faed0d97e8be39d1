// SPDX-License-Identifier: MIT
#include "editor/EditorTexts.hpp"

#include "engine/lang/Languages.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire::editor {

// A null from the language table becomes an empty string, since std::string must not be built from
// null.
std::string editor_text(const char* key) {
    const char* t = engine::languages().text(key, game_settings().PEREVOD);
    return t ? t : "";
}

}  // namespace treadfire::editor
