// SPDX-License-Identifier: MIT
#pragma once
// The frame-rate overlay, made once per run and kept across scene loads: a
// root "FpsOverlay" whose FpsToggle shows and hides (F3) the canvas
// "FpsCanvas", drawn over everything, with the text "HUDFPS" at the
// bottom of the screen. Hidden at first, so screenshots never show it
// unless it was switched on.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace treadfire::content {

engine::GameObject& add_fps_overlay(engine::World& world);

}  // namespace treadfire::content
