// SPDX-License-Identifier: MIT
#include "screens/ControlCanvas.hpp"

#include "art/Art.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Widgets.hpp"
#include "player/DesktopInput.hpp"
#include "player/Joystick.hpp"
#include "player/StickVisibility.hpp"

namespace treadfire::content {

namespace {

// Canvas units at the 1280 x 720 reference.
constexpr float kBaseSize = 250.0f;
// The knob is centred on a base 250 wide, so at rest it leaves (250 - 105) / 2 = 72.5 units of the
// base showing on each side.
constexpr float kKnobSize = 105.0f;
constexpr float kRadius = 75.0f;
constexpr float kInset = 175.0f;  // stick centre from the screen corner

// Makes the base a child of the canvas and the knob a child of the base, so the knob's {0, 0} is
// the centre of its base and it moves with it. The Joystick sits on the base object, and the
// reference returned points at that component.
Joystick& make_stick(engine::GameObject& canvas, const char* name, glm::vec2 anchor,
                     glm::vec2 position) {
    using engine::ui::RectPlacement;
    engine::Image& base = engine::ui::make_image(
        canvas, name, RectPlacement::at(anchor, position, {kBaseSize, kBaseSize}), {1, 1, 1, 0.55f},
        art::sprite(art::Sprite::JoystickBase));
    engine::GameObject& stick = base.game_object();
    stick.set_tag("Joystick");
    engine::Image& knob = engine::ui::make_image(
        stick, "Knob", RectPlacement::at({0.5f, 0.5f}, {0, 0}, {kKnobSize, kKnobSize}),
        {1, 1, 1, 0.85f}, art::sprite(art::Sprite::JoystickKnob));
    knob.game_object().set_tag("Joystick");
    auto& j = stick.add_component<Joystick>();
    j.thumb = knob.game_object().get_component<engine::RectTransform>();
    // Despite the field's name this is the stick's own rect, the base, not the rect of the canvas
    // it stands on.
    j._canvas = stick.get_component<engine::RectTransform>();
    j.radius = kRadius;
    return j;
}

}  // namespace

ControlCanvas build_control_canvas(engine::World& world, engine::GameObject* parent) {
    ControlCanvas out;
    engine::Canvas& canvas = engine::ui::make_canvas(world, "UI_CANVAS_Player", parent, 5);
    canvas.follows_ui_scale = false;  // thumb-sized, whatever the text size
    out.canvas = &canvas.game_object();
    out.left = &make_stick(*out.canvas, "LeftJoystick", {0, 0}, {kInset, kInset});
    // Mirrors the left stick: anchored to the right edge, x must be negative to come inward. Its
    // centre lies 175 units in and the base reaches 125 from there, which leaves 50 units to the
    // edge.
    out.right = &make_stick(*out.canvas, "RightJoystick", {1, 0}, {-kInset, kInset});
    out.keys = &out.canvas->add_component<DesktopInput>();
    out.keys->stick = out.left;
    // Needs both sticks built, since it takes the pointers stored in `out` just above.
    out.canvas->add_component<StickVisibility>().sticks = {out.left, out.right};
    return out;
}

}  // namespace treadfire::content
