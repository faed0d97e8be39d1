// SPDX-License-Identifier: MIT
#include "menus/SELECT_LEVEL_BUTTON.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "menus/MenuButtonEvents.hpp"

namespace treadfire {

// Reads one level's lock and lets it decide both the button's picture and whether a press loads
// the level. The press tests the copy in CurrentGetLevel, so a lock changed in the store after the
// start is not noticed here. A missing key reads as 1, locked.
void SELECT_LEVEL_BUTTON::on_start() {
    CurrentGetLevel = 1;
    CurrentGetLevel = prefs().get_int(NameLevel, 1);
    TextLV = game_object().get_component_in_children<engine::Text>(true);
    ButtonImage = game_object().get_component<engine::Image>();
    const bool locked = CurrentGetLevel != 0;
    if (auto* img = ButtonImage.get()) img->sprite = locked ? ButtonClose : ButtonOpen;
    // Locked, the number stays: the tile still says which level it is.
    if (auto* t = TextLV.get()) t->game_object().set_active(true);
}

void SELECT_LEVEL_BUTTON::SELECT_LEVEL_RUN() {
    // The copy is 1 until on_start() has run, so an earlier press does nothing.
    if (CurrentGetLevel != 0) return;
    // Shown before the load is requested; without a menu in the world the level loads all the
    // same.
    if (auto* menu = world().find_object_of_type<MenuButtonEvents>()) menu->Loading_image_show();
    world().load_scene(NameLevelLoad);
}

void SELECT_LEVEL_BUTTON::inspect(engine::Inspector& in) {
    in.field("ID", ID);
    in.field("CurrentGetLevel", CurrentGetLevel);
    in.field("NameLevel", NameLevel);
    in.field("NameLevelLoad", NameLevelLoad);
}

}  // namespace treadfire
