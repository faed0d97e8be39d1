// SPDX-License-Identifier: MIT
#pragma once
// The scene "menu": one MenuButtonEvents with its panels (main, options,
// delete progress, quit, location choice, the three level panels of 21
// buttons each, loading cover, black start cover), laid out for a landscape
// phone screen (1280 x 720 canvas units) with large touch targets.
namespace engine {
class World;
}

namespace treadfire::content {

void build_menu_scene(engine::World& world);
// Registers "menu" in the scene table of every new World.
void register_menu_scene();

}  // namespace treadfire::content
