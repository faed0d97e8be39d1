// SPDX-License-Identifier: MIT
#pragma once
// The clips that panels, the loading overlay, barrels and air-strike bombs
// are built with.
//   "show_panel"  panel fades in (alpha 0 -> 1) with a small scale pop, 0.3 s
//   "hide_panel"  panel fades out (alpha 1 -> 0) and shrinks a little, 0.25 s
//   "Show_Panel"  loading overlay fades in, 0.5 s
//   "explosion_collider"        barrel blast volume grows to 5 units, then
//                               collapses when the clip ends (0.5 s)
//   "explosion_colliderBigExp"  air-bomb blast volume grows to 7 units (0.6 s)
// The blast clips drive a VolumeSize track on the object named `path`
// (empty: the animated object), see AnimationSystem::set_volume_size_binding.
#include <string>

#include "engine/animation/AnimationClip.hpp"

namespace engine {

class Animation;
class GameObject;

class StandardClips {
public:
    static AnimationClipPtr show_panel();
    static AnimationClipPtr hide_panel();
    static AnimationClipPtr show_loading_overlay();
    static AnimationClipPtr explosion_collider(std::string path = {});
    static AnimationClipPtr explosion_collider_big(std::string path = {});

    // The object's Animation (added when missing) with "show_panel" and
    // "hide_panel".
    static Animation& add_panel_clips(GameObject& panel);
};

}  // namespace engine
