// SPDX-License-Identifier: MIT
#pragma once
// MAKE A LEVEL on the main menu: opens the editor, on the level left there
// or on a new one. Words itself in the player's language, again when it
// changes.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Widgets.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace treadfire::editor {

class MakeLevelButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    void on_frame() override;
    void OPEN_EDITOR();

private:
    int language_ = -1;
};

// The button "OPEN_EDITOR" at `place` in `parent`.
void add_make_level_button(engine::GameObject& parent, const engine::ui::RectPlacement& place);

}  // namespace treadfire::editor
