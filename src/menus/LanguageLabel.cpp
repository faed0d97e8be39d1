// SPDX-License-Identifier: MIT
#include "menus/LanguageLabel.hpp"

#include "engine/lang/Languages.hpp"
#include "engine/ui/Text.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

// Keeps one text in the player's language, comparing the setting with the last one shown on each
// frame and looking the key up only after a change.
void LanguageLabel::on_start() {
    on_frame();
}

void LanguageLabel::on_frame() {
    const int language = game_settings().PEREVOD;
    if (language == shown_language_) return;
    shown_language_ = language;
    const char* words = engine::languages().text(key, language);
    if (engine::Text* t = text.get()) t->text = words ? words : "";
}

}  // namespace treadfire
