// SPDX-License-Identifier: MIT
#pragma once
// The replay viewer's scene, "replay_viewer": the run of ViewerChoice under
// a bar of controls (pause, step, x0.5 to x4, the camera, back) and a time
// bar to seek.
namespace engine {
class World;
}

namespace treadfire::replay {

inline constexpr const char* viewer_scene = "replay_viewer";

void build_viewer_scene(engine::World& world);
void register_viewer_scene();

}  // namespace treadfire::replay
