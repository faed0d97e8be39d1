// SPDX-License-Identifier: MIT
#include "level/PanelClips.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/core/GameObject.hpp"

namespace treadfire {

// Finds the panel's Animation at each call and passes the clip name on; a null panel or one
// without that component yields false or a length of 0.
bool play_panel_clip(engine::GameObject* panel, std::string_view clip) {
    if (!panel) return false;
    auto* anim = panel->get_component<engine::Animation>();
    return anim && anim->play(clip);
}

float panel_clip_length(engine::GameObject* panel, std::string_view clip) {
    if (!panel) return 0.0f;
    auto* anim = panel->get_component<engine::Animation>();
    return anim ? anim->clip_length(clip) : 0.0f;
}

}  // namespace treadfire
