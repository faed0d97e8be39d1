// SPDX-License-Identifier: MIT
#pragma once
// The scene "GDPR", the first one the game loads: the consent question with
// yes / no, the privacy-policy panel with its accept button, a language
// button, a close button and the loading overlay that leads to "menu".
namespace engine {
class World;
}

namespace treadfire::content {

void build_gdpr_scene(engine::World& world);
// Registers "GDPR" in the scene table of every new World.
void register_gdpr_scene();

}  // namespace treadfire::content
