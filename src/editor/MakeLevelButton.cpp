// SPDX-License-Identifier: MIT
#include "editor/MakeLevelButton.hpp"

#include "editor/EditorScene.hpp"
#include "editor/EditorTexts.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::editor {

// Compares the language setting with the last one seen and rewrites the label when they differ;
// the stored value starts at -1, so the text is first written here and not when the button is
// built. A click shows the menu's loading image if there is a menu, then loads the editor scene
// either way.
void MakeLevelButton::on_frame() {
    if (language_ == game_settings().PEREVOD) return;
    language_ = game_settings().PEREVOD;
    if (auto* t = label.get()) t->text = editor_text("editor.make_level");
}

void MakeLevelButton::OPEN_EDITOR() {
    if (auto* menu = world().find_object_of_type<MenuButtonEvents>()) {
        menu->PlaySound_click_button();
        menu->Loading_image_show();
    }
    world().load_scene(kEditorScene);
}

void add_make_level_button(engine::GameObject& parent, const engine::ui::RectPlacement& place) {
    using namespace content::style;
    engine::Button& b = sprite_button(parent, "OPEN_EDITOR", place, "", kSecondary, 34.0f);
    auto& self = b.game_object().add_component<MakeLevelButton>();
    // The button is built with empty text; on_frame needs this reference to fill it in.
    self.label = &label_of(b);
    on_click(b, engine::Ref<MakeLevelButton>(self), [](MakeLevelButton& m) { m.OPEN_EDITOR(); });
}

}  // namespace treadfire::editor
