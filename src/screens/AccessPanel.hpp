// SPDX-License-Identifier: MIT
#pragma once
// The menu's page of play and comfort choices: the panel "accessPanel" with
// its AccessPage, the button "OPEN_ACCESS" on the options card that opens it
// and the difficulty button "DIFFICULTY_CHOICE" of the level choice.
namespace engine {
class GameObject;
}

namespace treadfire {
class MenuButtonEvents;
}

namespace treadfire::content {

// `canvas` is the menu's canvas; the options and locations panels must
// already be built.
void build_access_panel(engine::GameObject& canvas, MenuButtonEvents& menu);

}  // namespace treadfire::content
