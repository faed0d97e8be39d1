// SPDX-License-Identifier: MIT
#pragma once
// The player's on-screen controls: the canvas "UI_CANVAS_Player" with the
// movement stick "LeftJoystick" (bottom left) and the aiming stick
// "RightJoystick" (bottom right), each a base and a knob tagged "Joystick",
// plus the desktop devices' producer of the player's actions (whose drive
// the movement stick shows),
// and what draws the sticks only while touch is the device in use.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace treadfire {

class DesktopInput;
class Joystick;

namespace content {

struct ControlCanvas {
    engine::GameObject* canvas = nullptr;
    Joystick* left = nullptr;
    Joystick* right = nullptr;
    DesktopInput* keys = nullptr;
};

// Builds the controls under `parent` (a root canvas when null).
ControlCanvas build_control_canvas(engine::World& world, engine::GameObject* parent);

}  // namespace content
}  // namespace treadfire
