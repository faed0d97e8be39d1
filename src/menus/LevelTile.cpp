// SPDX-License-Identifier: MIT
#include "menus/LevelTile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/SELECT_LEVEL_BUTTON.hpp"

namespace treadfire {

// Draws a level button's lock, stars and best time from the lock its button has read and the
// record stored for the current difficulty. on_start() makes the first refresh and on_enable()
// repeats it at later openings.
void LevelTile::on_start() {
    started_ = true;
    refresh();
}

void LevelTile::on_enable() {
    // Before the start the button has not read its lock yet.
    if (started_) refresh();
}

void LevelTile::refresh() {
    const SELECT_LEVEL_BUTTON* b = button.get();
    // A missing button counts as locked; otherwise only a CurrentGetLevel of 0 means open.
    const bool locked = !b || b->CurrentGetLevel != 0;
    const int lang = shown_language(game_settings().PEREVOD);
    if (auto* img = background.get()) img->color = locked ? lockedColor : openColor;
    if (auto* o = lockIcon.get()) o->set_active(locked);
    if (auto* t = lockHint.get()) {
        t->game_object().set_active(locked);
        const char* words = engine::languages().text("record.next_opens", lang);
        t->text = words ? words : "";
    }
    if (auto* o = record.get()) o->set_active(!locked);
    // The record object is hidden by now, so a locked tile needs no read from the store.
    if (locked) return;
    const LevelRecord kept = LevelRecord::read(prefs(), level, game_settings().difficulty);
    for (int i = 0; i < LevelRecord::max_stars; ++i)
        if (auto* s = stars[static_cast<std::size_t>(i)].get())
            s->color = i < kept.stars ? litStar : dimStar;
    if (auto* t = bestText.get())
        t->text = kept.best_seconds > 0.0f ? clock_text(kept.best_seconds) : "";
}

}  // namespace treadfire
