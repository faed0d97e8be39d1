// SPDX-License-Identifier: MIT
#pragma once
// The menu's controls page: the panel "bindingsPanel" (one row per action
// with its key and pad button, the rumble switch, defaults and back) with
// its BindingsPage, and the button "OPEN_BINDINGS" on the options card that
// opens it.
namespace engine {
class GameObject;
}

namespace treadfire {
class MenuButtonEvents;
}

namespace treadfire::content {

// `canvas` is the menu's canvas; the options panel must already be built.
void build_controls_panel(engine::GameObject& canvas, MenuButtonEvents& menu);

}  // namespace treadfire::content
