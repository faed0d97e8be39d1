// SPDX-License-Identifier: MIT
#include "menus/LocationCard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/LevelRecord.hpp"
#include "level/Locations.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"

namespace treadfire {

// Redraws a location entry whenever it is enabled, taking the lock from the menu object found in
// the world and the stars from the records stored for the current difficulty.
void LocationCard::on_enable() {
    refresh();
}

void LocationCard::refresh() {
    const MenuButtonEvents* menu = world().find_object_of_type<MenuButtonEvents>();
    // For locations 1 and 2 a missing menu counts as locked, and only a 0 in the menu's field
    // means open.
    const bool locked = location == 1   ? !menu || menu->LOCATION_2 != 0
                        : location == 2 ? !menu || menu->LOCATION_3 != 0
                                        : false;
    const int lang = shown_language(game_settings().PEREVOD);
    if (auto* img = background.get()) img->color = locked ? lockedColor : openColor;
    if (auto* o = starsRow.get()) o->set_active(!locked);
    if (auto* t = reasonText.get()) {
        t->game_object().set_active(locked);
        t->text = finish_reason(LevelRecord::location_opened_by(location), lang);
    }
    // The total is stars per level times levels per location, so it follows those constants if
    // either changes.
    if (auto* t = starsText.get())
        t->text = std::to_string(
                      LevelRecord::location_stars(prefs(), location, game_settings().difficulty)) +
                  " / " + std::to_string(LevelRecord::max_stars * Locations::levels_each);
}

}  // namespace treadfire
