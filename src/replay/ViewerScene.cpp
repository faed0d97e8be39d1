// SPDX-License-Identifier: MIT
#include "replay/ViewerScene.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/PrefKeys.hpp"
#include "replay/ReplayViewer.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::replay {

namespace {

using engine::GameObject;
using engine::ui::RectPlacement;
namespace style = content::style;

// Builds the replay viewer's scene: a camera, a root object with the ReplayViewer, and a canvas
// with the control bar and the status band. Clicks and slider moves reach the viewer through a
// Ref, and the viewer is handed pointers to the labels, time bar, clock and status line. The
// positions given at creation suit a canvas 1280 wide; lay_out_bar, added to the canvas's reflow,
// works them out again from the room it is passed. Its fixed slots, the buttons' names and the
// order they are collected in must therefore stay in step.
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

std::string words(engine::World& w, const char* key) {
    // The language is the number in the prefs, 0 when none is set; a key without a text gives an
    // empty label, as a string can't be made from null.
    const char* t = engine::languages().text(key, w.prefs().get_int(keys::PEREVOD_TEXT, 0));
    return t ? t : "";
}

// The bar as built is one row of controls over the time bar, for a canvas
// 1280 wide. Where it is narrower (a portrait window, a large interface
// size) the controls wrap into centred rows and the time bar and clock
// take a row each, the bar growing up from the foot of the screen.
void lay_out_bar(engine::RectTransform& bar, engine::RectTransform& band,
                 const std::vector<engine::RectTransform*>& controls, engine::RectTransform& time,
                 engine::RectTransform& clock, glm::vec2 room) {
    // `row` must equal the height of 48 that control() gives its buttons, or wrapped rows overlap
    // or drift apart.
    constexpr float built = 1280.0f, margin = 8.0f, gap = 10.0f, row = 48.0f, pad = 12.0f;
    // With the pivot at the foot, a taller bar grows upward only; at height 120 its centre is at
    // 60, where it was built.
    bar.pivot = {0.5f, 0.0f};
    bar.anchored_position = {0.0f, 0.0f};
    band.size_delta.x = std::min(built, room.x);
    if (room.x >= built) {
        bar.size_delta = {built, 120.0f};
        // Slots go by index, in the order the controls were collected. Everything is set again
        // here, because a narrower layout may have moved it.
        const float at[] = {-540, -400, -290, -190, -90, 10, 210, 530};
        for (std::size_t i = 0; i < controls.size() && i < std::size(at); ++i)
            controls[i]->anchored_position = {at[i], 22.0f};
        // The time bar spans -620 to 160 and the clock 180 to 620, which leaves 20 between them
        // and at both ends of the 1280.
        time.size_delta.x = 780.0f;
        time.anchored_position = {-230.0f, -32.0f};
        clock.size_delta.x = 440.0f;
        clock.anchored_position = {400.0f, -32.0f};
        return;
    }
    const float width = room.x - 2.0f * margin, inner = width - 2.0f * pad;
    // Rows of controls, each as wide as it may be.
    std::vector<std::vector<engine::RectTransform*>> rows(1);
    float used = 0.0f;
    for (engine::RectTransform* c : controls) {
        const float w = c->size_delta.x;
        // A control wider than `inner` still gets a row, since an empty row takes anything. For a
        // room of 720, `inner` is 680: the first six controls use 670, and the camera button would
        // make it 900, so it starts a second row.
        if (!rows.back().empty() && used + gap + w > inner) {
            rows.emplace_back();
            used = 0.0f;
        }
        used += (rows.back().empty() ? 0.0f : gap) + w;
        rows.back().push_back(c);
    }
    // Two rows give 12 + 2 * 58 + 24 + 10 + 30 + 12 = 204; the 24 and 30 are the heights of the
    // time bar and the clock.
    const float height = pad + rows.size() * (row + gap) + 24.0f + gap + 30.0f + pad;
    bar.size_delta = {width, height};
    float top = height / 2.0f - pad;  // from the bar's centre, y up
    for (const auto& r : rows) {
        // Starting at -gap cancels the gap counted before the first control: the row of six spans
        // 670, so it runs from -335 to 335.
        float span = -gap;
        for (engine::RectTransform* c : r) span += gap + c->size_delta.x;
        float x = -span / 2.0f;
        for (engine::RectTransform* c : r) {
            c->anchored_position = {x + c->size_delta.x / 2.0f, top - row / 2.0f};
            x += c->size_delta.x + gap;
        }
        top -= row + gap;
    }
    time.size_delta.x = inner;
    // `top` is an upper edge while positions are centres, hence half of each height. With two rows
    // the time bar sits at -38 and the clock at -75, ending 12 above the bar's foot.
    time.anchored_position = {0.0f, top - 12.0f};
    top -= 24.0f + gap;
    clock.size_delta.x = inner;
    clock.anchored_position = {0.0f, top - 15.0f};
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
        b, "PauseButton", -540, 150, "", ref, [](ReplayViewer& x) { x.toggle_pause(); }, kMain);
    control(b, "StepButton", -400, 110, "", ref, [](ReplayViewer& x) { x.step_frame(); }).text =
        words(w, "viewer.step");
    // Steps of 100 from -290 match the speed slots in lay_out_bar. The names come from %g, so 0.5
    // gives "Speed0.5"; a further speed also needs its name in the list below and a slot there.
    float x = -290;
    for (float s : ReplayViewer::speeds) {
        char name[32], label[16];
        std::snprintf(name, sizeof name, "Speed%g", static_cast<double>(s));
        std::snprintf(label, sizeof label, "x%g", static_cast<double>(s));
        control(b, name, x, 90, label, ref, [s](ReplayViewer& y) { y.set_speed(s); });
        x += 100;
    }
    v.camera_label =
        &control(b, "CameraButton", 210, 220, "", ref, [](ReplayViewer& y) { y.toggle_camera(); });
    control(b, "BackButton", 530, 160, "", ref, [](ReplayViewer& y) { y.back(); }).text =
        words(w, "viewer.back");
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
    // The band lies over the HUD and must not catch the pointer.
    band.raycast_target = false;
    v.status =
        &engine::ui::make_text(band.game_object(), "StatusText", RectPlacement::fill(), "", 24.0f,
                               engine::TextAlign::MiddleCenter, glm::vec4(1.0f, 0.85f, 0.4f, 1.0f));

    auto rect = [](GameObject& o) { return o.get_component<engine::RectTransform>(); };
    std::vector<engine::RectTransform*> controls;
    for (const char* name : {"PauseButton", "StepButton", "Speed0.5", "Speed1", "Speed2", "Speed4",
                             "CameraButton", "BackButton"})
        if (GameObject* o = b.find_child(name)) controls.push_back(rect(*o));
    engine::RectTransform* bar_rect = rect(b);
    engine::RectTransform* band_rect = rect(band.game_object());
    engine::RectTransform* time_rect = rect(time.game_object());
    engine::RectTransform* clock_rect = rect(v.clock->game_object());
    // Captured by value because the locals end with this function; the pointers hold only while
    // the widgets under the canvas live.
    content::reflow_of(canvas).add([=](glm::vec2 room) {
        lay_out_bar(*bar_rect, *band_rect, controls, *time_rect, *clock_rect, room);
    });
}

void register_viewer_scene() {
    engine::SceneTable::register_global(viewer_scene,
                                        [](engine::World& w) { build_viewer_scene(w); });
}

}  // namespace treadfire::replay
