// SPDX-License-Identifier: MIT
// "sandbox_ui": a sample HUD over a plain background (life and armor bars,
// a pause panel with a Cyrillic title and buttons, a toggle, a slider and
// wrapped text), for looking at how the widgets draw.
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"

namespace treadfire::sandbox {

namespace {

using namespace engine;
using ui::RectPlacement;

// Builds the sample screen in one pass: a tagged camera that clears to plain green, a canvas, then
// the widgets. The canvas object is the parent of the bars, the toggle, the slider and the wrapped
// text, while the title and the two buttons hang on the pause panel and are placed relative to it.
// Nothing here keeps state or reacts to input; register_ui_sandbox only hands this function to the
// scene table, under the name the scene is asked for.
void build(World& w) {
    GameObject& cam = w.create("Cameramy");
    cam.set_tag("MainCamera");
    cam.add_component<Camera>().clear_color = {0.25f, 0.45f, 0.3f, 1.0f};

    GameObject& root = ui::make_canvas(w, "Canvas").game_object();
    ui::make_bar(root, "LIFE_BAR", RectPlacement::at({0, 1}, {30, -30}, {360, 34}, {0, 1}),
                 {0.9f, 0.2f, 0.2f, 1}, 0.7f);
    // Same anchor and size as the life bar but 46 units lower (-76 against -30); with a height of
    // 34 that leaves a gap of 12 between them.
    ui::make_bar(root, "ARMOR_BAR", RectPlacement::at({0, 1}, {30, -76}, {360, 34}, {0, 1}),
                 {0.3f, 0.6f, 1.0f, 1}, 0.35f);
    PanelGroup& pause =
        ui::make_panel(root, "PAUSE_panel", RectPlacement::at({0.5f, 0.5f}, {0, 0}, {560, 380}),
                       {0.08f, 0.1f, 0.14f, 0.85f});
    ui::make_text(pause.game_object(), "Title", RectPlacement::at({0.5f, 1}, {0, -60}, {500, 80}),
                  "ПАУЗА", 64, TextAlign::MiddleCenter, {1, 0.85f, 0.3f, 1});
    ui::make_button(pause.game_object(), "ResumeButtonEvent",
                    RectPlacement::at({0.5f, 0.5f}, {0, -10}, {320, 72}), "Продолжить");
    // Sits 90 units below the resume button; both are 72 high, so 18 units stay free between them.
    ui::make_button(pause.game_object(), "RestartButtonEvent",
                    RectPlacement::at({0.5f, 0.5f}, {0, -100}, {320, 72}), "Restart level");
    // The Cyrillic label here, like those in the panel, also shows whether the font has these
    // glyphs.
    ui::make_toggle(root, "SoundToggleButtonEvent",
                    RectPlacement::at({1, 1}, {-260, -50}, {48, 48}), "Звук", true);
    ui::make_slider(root, "AudioGlobalScrollBar",
                    RectPlacement::at({1, 1}, {-170, -120}, {300, 16}), 0.6f);
    ui::make_text(root, "Wrap", RectPlacement::at({0, 0}, {200, 120}, {360, 160}),
                  "Long text wraps at the edge of its box, left aligned.", 26, TextAlign::UpperLeft,
                  {1, 1, 1, 1});
}

}  // namespace

void register_ui_sandbox() {
    SceneTable::register_global("sandbox_ui", build);
}

}  // namespace treadfire::sandbox
