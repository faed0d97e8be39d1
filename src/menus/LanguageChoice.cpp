// SPDX-License-Identifier: MIT
#include "menus/LanguageChoice.hpp"

#include <climits>

#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"

namespace treadfire {

// Gives a new player the system locale's language, writing it to both the store and the live
// settings so that the two agree.
void LanguageChoice::pick_first(engine::PrefStore& store) {
    constexpr int absent = INT_MIN;
    // INT_MIN marks an absent key, so a stored 0 still counts as a choice.
    if (store.get_int(keys::PEREVOD_TEXT, absent) != absent) return;
    if (store.get_int(keys::NewGame, 0) != 0) return;
    const int language = engine::languages().from_locale();
    if (language == 0) return;
    store.set_int(keys::PEREVOD_TEXT, language);
    game_settings().PEREVOD = language;
}

}  // namespace treadfire
