// SPDX-License-Identifier: MIT
#pragma once
// Builds MY LEVELS into the menu: its card "OPEN_MY_LEVELS" at `place` on
// the level choice's card, the page "MyLevelsPanel" (hidden until the card
// is pressed) and its question before a delete.
#include "engine/ui/Widgets.hpp"

namespace engine {
class GameObject;
class PanelGroup;
}  // namespace engine

namespace treadfire {
class MenuButtonEvents;
}

namespace treadfire::editor {

void build_my_levels(engine::GameObject& canvas, engine::PanelGroup& level_choice,
                     engine::GameObject& choice_card, const engine::ui::RectPlacement& place,
                     MenuButtonEvents& menu);

}  // namespace treadfire::editor
