// SPDX-License-Identifier: MIT
// Hit testing and pointer routing of the UI event system; a stick read as arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Navigation.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"

using namespace engine;
using ui::RectPlacement;

namespace {

// Drives the UI event system with scripted touches and checks which element is hit, pressed,
// dragged, released or clicked. The fixture tests build a canvas, queue touches on the Input
// system and run frames; the outcome shows in a shared event log, in click counters or in widget
// state. Touch positions have y down and element placement has y up, so a box at canvas y 200 is
// touched at y 520 on the 720 high screen. One further test goes through the installed engine
// systems, and the last feeds readings straight to the stick reader without a world.
struct PointerLog : Behaviour, PointerHandler {
    // Not owned. note() dereferences it unchecked, so it has to be set, as logged() does, before
    // the first pointer event arrives.
    std::vector<std::string>* log = nullptr;
    // Entries read like "stick:down#0": object name, event, pointer id. With a single list for
    // several elements, the order between them can be checked too.
    void note(const char* what, const PointerEvent& e) {
        log->push_back(game_object().name() + ":" + what + "#" + std::to_string(e.pointer_id));
    }
    void on_pointer_down(const PointerEvent& e) override { note("down", e); }
    void on_drag(const PointerEvent& e) override { note("drag", e); }
    void on_pointer_up(const PointerEvent& e) override { note("up", e); }
    void on_pointer_click(const PointerEvent& e) override { note("click", e); }
};

struct UiEventTest : ::testing::Test {
    // Has to stay ahead of input and ui, which are initialised from it in declaration order.
    World world;
    Input& input = world.add_system<Input>();
    UiSystem& ui = world.add_system<UiSystem>(world);
    std::vector<std::string> log;

    void frame() { world.frame(1.0 / 60.0); }
    // A 200x200 element centred on the canvas point `centre` (y up).
    Image& box(GameObject& parent, const std::string& name, glm::vec2 centre) {
        return ui::make_image(parent, name, RectPlacement::at({0, 0}, centre, {200, 200}));
    }
    // A 400 wide card of `height` on a 1280x720 screen, scrolling to fit.
    RectTransform& scrolling_card(float height) {
        world.set_screen_size({1280, 720});
        Canvas& c = ui::make_canvas(world, "Canvas");
        RectTransform& card = ui::make_rect(c.game_object(), "Card",
                                            RectPlacement::at({0.5f, 0.5f}, {0, 0}, {400, height}));
        card.scroll_to_fit = true;
        return card;
    }
    PointerLog& logged(GameObject& o) {
        auto& p = o.add_component<PointerLog>();
        p.log = &log;
        return p;
    }
    std::vector<std::string> names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* o : objects) out.push_back(o->name());
        return out;
    }
};

}  // namespace

TEST_F(UiEventTest, HitTestListsOverlappingElementsTopmostFirst) {
    // A canvas with a higher sort order sits inside a moving 3D object and
    // was made first: it is still on top, at screen coordinates.
    GameObject& tank = world.create("tank");
    tank.transform().set_position({40, 0, 7});
    Canvas& top = ui::make_canvas(world, "Controls", &tank, 5);
    Canvas& main = ui::make_canvas(world, "Main", nullptr, 0);
    // On screen back spans x 500..700, front 550..750 and stick 520..720. A hit at x 620 is inside
    // them all, one at x 505 only inside back and its child.
    box(main.game_object(), "back", {600, 360});
    box(*world.find("back"), "back_child", {100, 100});  // centred on its parent
    box(main.game_object(), "front", {650, 360});
    // Added after front and as large as the canvas, so it would show up in every hit list below if
    // text counted as a target.
    ui::make_text(main.game_object(), "label", RectPlacement::fill(), "not a target");
    // Covers the same square as back; its absence from the results shows that inactive objects are
    // skipped.
    box(main.game_object(), "hidden", {600, 360}).game_object().set_active(false);
    box(top.game_object(), "stick", {620, 360});

    // Screen y is down: canvas y 360 is screen y 360 at 1280x720.
    EXPECT_EQ(names(ui.hit_test({620, 360})),
              (std::vector<std::string>{"stick", "front", "back_child", "back"}));
    EXPECT_EQ(names(ui.hit_test({505, 360})), (std::vector<std::string>{"back_child", "back"}));
    // Only the label covers this point, so the list is empty.
    EXPECT_TRUE(ui.hit_test({10, 10}).empty());

    // Now sorts below Main's 0, so stick drops from the front of the list although nothing was
    // moved or rebuilt.
    top.sort_order = -1;
    EXPECT_EQ(names(ui.hit_test({620, 360})).front(), "front");
    // Disabling the canvas component alone takes its elements out of hit testing: the four hits
    // become three.
    top.set_enabled(false);
    EXPECT_EQ(names(ui.hit_test({620, 360})).size(), 3u);
}

TEST_F(UiEventTest, DragAndReleaseKeepReachingThePressedElementAfterItIsLeft) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    logged(box(c.game_object(), "stick", {200, 200}).game_object());
    logged(box(c.game_object(), "other", {900, 200}).game_object());

    input.push_touch_down(0, {200, 520});
    frame();
    input.push_touch_move(0, {600, 520});  // off the stick
    frame();
    frame();                               // held still: no drag
    input.push_touch_move(0, {900, 520});  // over the other element
    frame();
    // Released at x 900, inside the other box (800..1000). The up still goes to stick, no click
    // follows because the release is off the pressed element, and the other box logs nothing at
    // all.
    input.push_touch_up(0);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"stick:down#0", "stick:drag#0", "stick:drag#0",
                                             "stick:up#0"}));
    // The release ends the capture, so the pointer no longer holds an element.
    EXPECT_EQ(ui.pressed_object(0), nullptr);
}

TEST_F(UiEventTest, ClickFiresOnlyWhenReleasedOverThePressedButton) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    Button& b = ui::make_button(c.game_object(), "Go",
                                RectPlacement::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "GO");
    int clicks = 0;
    b.on_click.add_listener([&] { ++clicks; });

    // A press on the label goes to the button; the release comes a frame later.
    input.push_touch_down(0, {640, 360});
    // Both halves of the tap are queued before a single frame. The release is held back to the
    // next frame, which is why the button can be seen pressed in between and the click is counted
    // only after the second frame.
    input.push_touch_up(0);
    frame();
    EXPECT_TRUE(b.pressed());
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.pressed());

    input.push_touch_down(0, {640, 360});
    frame();
    // The button spans x 540..740 and y 320..400, so this point is well outside it when the touch
    // ends.
    input.push_touch_move(0, {100, 100});
    input.push_touch_up(0);
    frame();
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    b.interactable = false;
    input.push_touch_down(0, {640, 360});
    input.push_touch_up(0);
    frame();
    // The release takes effect only in this second frame; checking after one frame would pass for
    // a working button as well.
    frame();
    EXPECT_EQ(clicks, 1) << "not interactable";
}

// The mouse brightens the button it rests on while a click could press
// it; a covered, disabled or left button is plain, and a touch ends it.
TEST_F(UiEventTest, TheButtonUnderTheMouseIsHighlighted) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    Button& a = ui::make_button(
        c.game_object(), "a", RectPlacement::at({0, 0}, {200, 200}, {200, 200}), "", {1, 1, 1, 1});
    Button& b = ui::make_button(
        c.game_object(), "b", RectPlacement::at({0, 0}, {900, 200}, {200, 200}), "", {1, 1, 1, 1});
    PanelGroup& cover =
        ui::make_panel(c.game_object(), "cover", RectPlacement::at({0, 0}, {900, 200}, {300, 300}),
                       {0, 0, 0, 0.5f});
    cover.game_object().set_active(false);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* hovered;  // null: none
    };
    const Step steps[] = {
        {"still", [] {}, nullptr},  // no pointer has moved yet
        {"over a",
         [&] {
             input.push_mouse_move({200, 520});
         },
         "a"},
        {"stays on a", [] {}, "a"},
        {"over b",
         [&] {
             input.push_mouse_move({900, 520});
         },
         "b"},
        {"b covered", [&] { cover.game_object().set_active(true); }, nullptr},
        {"b uncovered", [&] { cover.game_object().set_active(false); }, "b"},
        {"b disabled", [&] { b.interactable = false; }, nullptr},
        {"on nothing",
         [&] {
             b.interactable = true;
             input.push_mouse_move({600, 100});
         },
         nullptr},
        {"over a again",
         [&] {
             input.push_mouse_move({200, 520});
         },
         "a"},
        {"a touch",
         [&] {
             input.push_touch_down(0, {600, 100});
         },
         nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        frame();
        EXPECT_EQ(ui.hovered() ? ui.hovered()->name() : "", s.hovered ? s.hovered : "");
        for (Button* btn : {&a, &b}) {
            const bool lit = s.hovered && btn->game_object().name() == s.hovered;
            EXPECT_EQ(btn->hovered(), lit) << btn->game_object().name();
            if (btn->is_interactable()) {
                EXPECT_EQ(btn->tint(), lit ? btn->hovered_color : btn->normal_color);
            }
        }
    }
}

TEST_F(UiEventTest, TwoFingersDriveTwoElementsAtOnce) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    logged(box(c.game_object(), "left", {200, 200}).game_object());
    logged(box(c.game_object(), "right", {1080, 200}).game_object());

    // The ids are neither consecutive nor start at zero: each touch is tracked by its own id.
    input.push_touch_down(3, {200, 520});
    input.push_touch_down(7, {1080, 520});
    frame();
    EXPECT_EQ(ui.pressed_object(3)->name(), "left");
    EXPECT_EQ(ui.pressed_object(7)->name(), "right");
    // Still inside the right box (x 980..1180, y 420..620), so this drag does not cost the finger
    // its click. The same goes for finger 3 at {250, 500} in the left box.
    input.push_touch_move(7, {1000, 500});
    frame();
    input.push_touch_move(3, {250, 500});
    input.push_touch_up(7);
    frame();
    input.push_touch_up(3);
    frame();
    // The log keeps the order in which the touches were queued, across both fingers, and each up
    // comes before its click.
    EXPECT_EQ(log, (std::vector<std::string>{"left:down#3", "right:down#7", "right:drag#7",
                                             "left:drag#3", "right:up#7", "right:click#7",
                                             "left:up#3", "left:click#3"}));
}

TEST_F(UiEventTest, TransparentPanelBlocksOnlyWhileItBlocksRaycasts) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    Button& b = ui::make_button(c.game_object(), "Under",
                                RectPlacement::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "under");
    int clicks = 0;
    b.on_click.add_listener([&] { ++clicks; });
    // Made after the button and filling the canvas, so it lies on top of it.
    PanelGroup& panel =
        ui::make_panel(c.game_object(), "Cover", RectPlacement::fill(), {0, 0, 0, 0.8f});
    // Being fully transparent does not let touches through; that is decided by blocks_raycasts
    // alone.
    panel.alpha = 0.0f;

    struct Case {
        bool blocks;
        int clicks_after;
        const char* top;
    };
    for (Case k : {Case{true, 0, "Cover"}, Case{false, 1, "Under"}}) {
        SCOPED_TRACE(k.blocks);
        // Both cases share one button and listener, so the count has to start afresh for each.
        clicks = 0;
        panel.blocks_raycasts = k.blocks;
        EXPECT_EQ(ui.hit_test({640, 360}).front()->name(), k.top);
        input.push_touch_down(0, {640, 360});
        input.push_touch_up(0);
        frame();
        frame();
        EXPECT_EQ(clicks, k.clicks_after);
    }
}

TEST_F(UiEventTest, PanelGroupsMultiplyDownTheTree) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    PanelGroup& outer = ui::make_panel(c.game_object(), "Outer");
    PanelGroup& inner = ui::make_panel(outer.game_object(), "Inner");
    Button& b = ui::make_button(inner.game_object(), "B",
                                RectPlacement::at({0.5f, 0.5f}, {0, 0}, {100, 50}), "b");
    // Alpha multiplies along the parents: 0.5 * 0.5 = 0.25 at the button.
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // One group switched off is enough: inner stays interactable, yet the button below it is not.
    outer.interactable = false;
    PanelGroup::State s = PanelGroup::effective(b.game_object());
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocks_raycasts);
    EXPECT_FALSE(b.is_interactable());
    // Being dimmed and not interactable does not hide an element from the probe, which reports the
    // combined state of the groups above it.
    auto info = ui.find_visible("B");
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->alpha, 0.25f);
    EXPECT_FALSE(info->interactable);
}

TEST_F(UiEventTest, ToggleFlipsOnClickAndSliderFollowsTheDrag) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    Toggle& t = ui::make_toggle(c.game_object(), "SoundToggleButtonEvent",
                                RectPlacement::at({0, 1}, {100, -100}, {60, 60}), "Sound", true);
    Slider& s = ui::make_slider(c.game_object(), "Volume",
                                RectPlacement::at({0, 0}, {640, 100}, {400, 20}), 1.0f);
    std::vector<std::string> events;
    t.on_value_changed.add_listener([&](bool on) { events.push_back(on ? "on" : "off"); });
    s.on_value_changed.add_listener([&](float v) { events.push_back(std::to_string(v)); });

    // Anchored to the top left with offset {100, -100}, the toggle is centred at screen (100,
    // 100). It starts on, so this tap turns it off.
    input.push_touch_down(0, {100, 100});
    input.push_touch_up(0);
    frame();
    frame();
    EXPECT_FALSE(t.is_on());
    EXPECT_FALSE(t.graphic->enabled()) << "checkmark hidden while off";
    // Puts the toggle back on silently: the expected events hold "off" but no "on".
    t.set_is_on_without_notify(true);

    // The slider spans x 440..840 on screen; a press at 540 is a quarter.
    input.push_touch_down(1, {540, 620});
    frame();
    // Unclamped this would be (2000 - 440) / 400 = 3.9. The drag keeps reaching the slider
    // although the finger has left it in y as well.
    input.push_touch_move(1, {2000, 300});  // far off to the right: clamped
    frame();
    input.push_touch_up(1);
    frame();
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"off", std::to_string(0.25f), std::to_string(1.0f)}));
    // The handle is placed by its anchor, which carries the value as a fraction of the track.
    EXPECT_FLOAT_EQ(s.handle_rect->anchor_min.x, 1.0f);
}

TEST_F(UiEventTest, ProbeFindsTheVisibleTopmostAndDescribesEveryElement) {
    Canvas& c = ui::make_canvas(world, "Canvas");
    // Two panels with a button of the same name; the upper one is transparent.
    PanelGroup& a = ui::make_panel(c.game_object(), "PanelA");
    Button& shown = ui::make_button(a.game_object(), "RestartButtonEvent",
                                    RectPlacement::at({0, 0}, {320, 180}, {256, 72}), "Restart");
    PanelGroup& b = ui::make_panel(c.game_object(), "PanelB");
    ui::make_button(b.game_object(), "RestartButtonEvent",
                    RectPlacement::at({0, 0}, {960, 540}, {256, 72}), "Hidden");
    // PanelB is the later and so upper panel, but at zero alpha its button is passed over in
    // favour of the one in PanelA.
    b.alpha = 0.0f;
    ui::make_bar(c.game_object(), "LIFE_BAR", RectPlacement::at({0, 1}, {200, -40}, {300, 30}),
                 {1, 0, 0, 1}, 0.5f);

    auto info = ui.find_visible("RestartButtonEvent");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->object, &shown.game_object());
    EXPECT_EQ(info->text, "Restart");
    // Rect as screen fractions, top-left origin: centre (320, 720-180).
    EXPECT_NEAR(info->rect.x, (320 - 128) / 1280.0f, 1e-5);
    EXPECT_NEAR(info->rect.y, (540 - 36) / 720.0f, 1e-5);
    // z is the width, not the right edge: 256 / 1280 = 0.2.
    EXPECT_NEAR(info->rect.z, 256 / 1280.0f, 1e-5);
    EXPECT_FALSE(ui.find_visible("NoSuchThing"));

    shown.game_object().set_active(false);
    EXPECT_FALSE(ui.find_visible("RestartButtonEvent")) << "the other one is transparent";

    // Unlike find_visible, this also lists inactive and transparent elements, each parent ahead of
    // its children and siblings in the order they were made.
    std::vector<UiElementInfo> all = ui.describe_all();
    std::vector<std::string> order;
    for (auto& e : all) order.push_back(e.object->name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"Canvas", "PanelA", "RestartButtonEvent", "Text", "PanelB",
                                        "RestartButtonEvent", "Text", "LIFE_BAR", "Fill"}));
    // Index 2 is PanelA's button, switched off above but still listed.
    EXPECT_FALSE(all[2].active);
    EXPECT_EQ(all.back().fill, 0.5f);
    EXPECT_FALSE(all[7].fill) << "the bar's background is not filled";
}

// The engine's installed systems route a scripted click by name, the way
// the scenario runner does it.
TEST(UiInstalledTest, ClickByNameReachesTheVisibleButton) {
    World world;
    Options o;
    o.headless = true;
    o.data_dir = ::testing::TempDir() + "/ui_installed";  // never the user's settings
    install_engine_systems(world, o);
    ASSERT_NE(world.ui_probe(), nullptr);
    Canvas& c = ui::make_canvas(world, "Canvas");
    Button& b = ui::make_button(c.game_object(), "ButtonStartGame",
                                RectPlacement::at({1, 0}, {-200, 100}, {240, 80}), "START");
    int clicks = 0;
    b.on_click.add_listener([&] { ++clicks; });
    auto info = world.ui_probe()->find_visible("ButtonStartGame");
    ASSERT_TRUE(info);
    // Turns the fractions back into pixels: the button's centre is 200 left of the right edge and
    // 100 above the bottom, so (1080, 620).
    glm::vec2 centre(float((info->rect.x + info->rect.z / 2) * 1280),
                     float((info->rect.y + info->rect.w / 2) * 720));
    auto* input = world.system<Input>();
    input->push_touch_down(0, centre);
    input->push_touch_up(0);
    world.frame(1.0 / 60.0);
    // The release of a tap queued in one go arrives in this second frame, and the click with it.
    world.frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
}

TEST(StickNavigationTest, OneMovePerPushAlongTheStrongerAxis) {
    // Stick positions frame by frame (y down) and the moves they make.
    struct Step {
        glm::vec2 stick;
        std::vector<NavCommand> moves;
    };
    const std::vector<Step> steps = {
        {{0.2f, 0.1f}, {}},                    // resting
        {{0.9f, 0.3f}, {NavCommand::Right}},   // pushed right
        {{1.0f, 0.0f}, {}},                    // held: no repeat
        {{0.4f, 0.0f}, {}},                    // not back inside the release yet
        {{0.1f, 0.0f}, {}},                    // released
        {{0.2f, -0.8f}, {NavCommand::Up}},     // pushed up
        {{0.0f, 0.0f}, {}},                    // released
        {{-0.6f, 0.55f}, {NavCommand::Left}},  // a diagonal goes the stronger way
        {{0.0f, 0.0f}, {}},
        {{NAN, NAN}, {}},  // a broken reading moves nothing
    };
    // One reader takes all the steps, as the outcome depends on earlier readings: {1.0, 0.0} makes
    // no move because the push before it already did.
    StickNavigation stick;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<NavCommand> out;
        stick.read(steps[i].stick, out);
        EXPECT_EQ(out, steps[i].moves) << "step " << i;
    }
}

// A card taller than the screen: the arrow keys walk its whole column,
// each focused button scrolled fully onto the screen with the next still
// reachable; a tap presses a button where it is; the wheel over the card
// and a drag on its bare part scroll it.
TEST_F(UiEventTest, ACardTallerThanTheScreenScrollsToTheFocusByWheelAndByDrag) {
    RectTransform& card = scrolling_card(1640);
    constexpr int kCount = 10;
    for (int i = 0; i < kCount; ++i)
        ui::make_button(card.game_object(), "B" + std::to_string(i),
                        RectPlacement::at({0.5f, 1}, {0, -20 - 160.0f * i}, {300, 100}, {0.5f, 1}),
                        "", {0.3f, 0.3f, 0.3f, 1});
    frame();
    const glm::vec4 screen{0, 0, 1280, 720};
    auto on_screen = [&](const std::string& name) {
        const glm::vec4 r = world.find(name)->get_component<RectTransform>()->screen_rect();
        return r.x >= screen.x && r.y >= screen.y && r.x + r.z <= screen.z && r.y + r.w <= screen.w;
    };
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->name(), "B0");
    for (int i = 1; i < kCount; ++i) {
        input.push_key(Key::Down, true);
        frame();
        input.push_key(Key::Down, false);
        frame();
        ASSERT_EQ(ui.focused()->name(), "B" + std::to_string(i));
        EXPECT_TRUE(on_screen("B" + std::to_string(i))) << i;
    }
    EXPECT_FLOAT_EQ(card.scroll, card.scroll_range());  // the last one: the bottom

    // A tap on the highest button in view presses it where it is: the card
    // does not scroll to its new focus from under the finger.
    std::string highest;
    for (int i = kCount - 1; i >= 0; --i)
        if (on_screen("B" + std::to_string(i))) highest = "B" + std::to_string(i);
    ASSERT_FALSE(highest.empty());
    int pressed = 0;
    Button* button = world.find(highest)->get_component<Button>();
    button->on_click.add_listener([&] { ++pressed; });
    const glm::vec4 r = world.find(highest)->get_component<RectTransform>()->screen_rect();
    input.push_touch_down(5, {r.x + r.z / 2, r.y + r.w / 2});
    frame();
    input.push_touch_up(5);
    frame();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(ui.focused(), world.find(highest));
    EXPECT_FLOAT_EQ(card.scroll, card.scroll_range());

    const float top = card.screen_rect().y;
    input.push_mouse_move({640, 360});
    input.push_mouse_wheel(1.0f);  // up the card: it moves down
    frame();
    EXPECT_FLOAT_EQ(card.screen_rect().y, top + 60.0f);
    // A finger beside the buttons, on the card itself, drags it further
    // down; one dragging a button leaves the card where it is.
    input.push_touch_down(3, {640 + 180, 300});
    frame();
    input.push_touch_move(3, {640 + 180, 400});
    frame();
    input.push_touch_up(3);
    frame();
    EXPECT_FLOAT_EQ(card.screen_rect().y, top + 160.0f);
    const glm::vec4 b = world.find("B5")->get_component<RectTransform>()->screen_rect();
    input.push_touch_down(4, {640, b.y + 10});
    frame();
    input.push_touch_move(4, {640, b.y + 110});
    frame();
    input.push_touch_up(4, true);
    frame();
    EXPECT_FLOAT_EQ(card.screen_rect().y, top + 160.0f);

    EXPECT_FLOAT_EQ(card.screen_rect().y, top + 160.0f);
}

// Off the screen on a card that scrolls, an element can still take the
// focus (Escape reaches the way back at the card's foot), unless another
// panel covers the card.
TEST_F(UiEventTest, AScrollingCardsElementsOffTheScreenTakeTheFocusUnlessCovered) {
    RectTransform& card = scrolling_card(1200);
    ui::make_button(card.game_object(), "First",
                    RectPlacement::at({0.5f, 1}, {0, -20}, {300, 100}, {0.5f, 1}), "");
    Button& back =
        ui::make_button(card.game_object(), "Back",
                        RectPlacement::at({0.5f, 0}, {0, 20}, {300, 100}, {0.5f, 0}), "");
    back.cancel = true;
    int backs = 0;
    back.on_click.add_listener([&] { ++backs; });
    frame();
    frame();
    EXPECT_GE(back.game_object().get_component<RectTransform>()->screen_rect().y, 720.0f)
        << "the way back starts below the screen";
    input.push_key(Key::Escape, true);
    frame();
    input.push_key(Key::Escape, false);
    frame();
    EXPECT_EQ(backs, 1);

    Image& veil = ui::make_image(card.transform().parent()->game_object(), "Veil",
                                 RectPlacement::fill(), {0, 0, 0, 0.8f});
    card.scroll = 0.0f;
    ui.set_focus(world.find("First"));
    frame();
    auto names = [&] {
        std::vector<std::string> out;
        for (const FocusCandidate& f : ui.focus_candidates()) out.push_back(f.object->name());
        return out;
    };
    EXPECT_TRUE(names().empty());
    veil.game_object().set_active(false);
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Back"}));
}
