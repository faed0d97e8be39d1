// SPDX-License-Identifier: MIT
#pragma once
// The menu's how-to-play page: the panel "howToPlayPanel" (the controls of
// each device, the bonuses with their icons, and back) with its
// HowToPlayPage, and the button "OPEN_HOW_TO_PLAY" in the main screen's
// top-left corner that opens it.
namespace engine {
class GameObject;
}

namespace treadfire {
class MenuButtonEvents;
}

namespace treadfire::content {

// `canvas` is the menu's canvas; the main panel must already be built.
void build_how_to_play_panel(engine::GameObject& canvas, MenuButtonEvents& menu);

}  // namespace treadfire::content
