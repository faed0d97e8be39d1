// SPDX-License-Identifier: MIT
#include "replay/ViewerScene.hpp"

#include <cstdio>

#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "replay/ReplayViewer.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::replay {

namespace {

using engine::GameObject;
using engine::ui::RectPlacement;
namespace style = content::style;

const glm::vec4 kBar{0.05f, 0.06f, 0.09f, 0.8f};
const glm::vec4 kButton{0.27f, 0.36f, 0.5f, 1.0f};
const glm::vec4 kMain{0.95f, 0.63f, 0.16f, 1.0f};

// A control on the bar at `x` from the middle; returns its label.
template <class F>
engine::Text& control(GameObject& bar, const char* name, float x, float width, const char* label,
                      engine::Ref<ReplayViewer> viewer, F call, glm::vec4 color = kButton) {
    engine::Button& b =
        style::sprite_button(bar, name, style::centred({x, 22}, {width, 48}), label, color, 22.0f);
    style::on_click(b, viewer, call);
    return style::label_of(b);
}

}  // namespace

void build_viewer_scene(engine::World& w) {
    style::backdrop_camera(w);
    GameObject& root = w.create("ReplayViewer");
    auto& v = root.add_component<ReplayViewer>();
    engine::Ref<ReplayViewer> ref(v);
    GameObject& canvas = engine::ui::make_canvas(w, "ReplayViewerCanvas", &root).game_object();
    engine::Image& bar = engine::ui::make_image(
        canvas, "ControlBar", RectPlacement::at({0.5f, 0.0f}, {0, 60}, {1280, 120}), kBar);
    GameObject& b = bar.game_object();
    v.pause_label = &control(
        b, "PauseButton", -540, 150, "PAUSE", ref, [](ReplayViewer& x) { x.toggle_pause(); },
        kMain);
    control(b, "StepButton", -400, 110, "STEP", ref, [](ReplayViewer& x) { x.step_frame(); });
    float x = -290;
    for (float s : ReplayViewer::speeds) {
        char name[32], label[16];
        std::snprintf(name, sizeof name, "Speed%g", static_cast<double>(s));
        std::snprintf(label, sizeof label, "x%g", static_cast<double>(s));
        control(b, name, x, 90, label, ref, [s](ReplayViewer& y) { y.set_speed(s); });
        x += 100;
    }
    v.camera_label = &control(b, "CameraButton", 210, 220, "GAME CAMERA", ref,
                              [](ReplayViewer& y) { y.toggle_camera(); });
    control(b, "BackButton", 530, 160, "BACK", ref, [](ReplayViewer& y) { y.back(); });
    engine::Slider& time =
        engine::ui::make_slider(b, "TimeBar", style::centred({-230, -32}, {780, 24}), 0.0f);
    time.on_value_changed.add_listener([ref](float f) {
        if (ReplayViewer* y = ref.get()) y->seek_fraction(f);
    });
    v.bar = &time;
    v.clock = &engine::ui::make_text(b, "ClockText", style::centred({400, -32}, {440, 30}), "",
                                     22.0f, engine::TextAlign::MiddleCenter, glm::vec4(1.0f));
    // Over the run's HUD, under its top bars: another build, or where the
    // run parted from its recording.
    engine::Image& band = engine::ui::make_image(
        canvas, "StatusBand", RectPlacement::at({0.5f, 1.0f}, {0, -84}, {1280, 40}), kBar);
    band.raycast_target = false;
    v.status =
        &engine::ui::make_text(band.game_object(), "StatusText", RectPlacement::fill(), "", 24.0f,
                               engine::TextAlign::MiddleCenter, glm::vec4(1.0f, 0.85f, 0.4f, 1.0f));
}

void register_viewer_scene() {
    engine::SceneTable::register_global(viewer_scene,
                                        [](engine::World& w) { build_viewer_scene(w); });
}

}  // namespace treadfire::replay
