// SPDX-License-Identifier: MIT
#pragma once
// Plays the named panel clips ("show_panel", "hide_panel") on a panel's
// object and tells their lengths; a panel without that clip is left as it is.
#include <string_view>

namespace engine {
class GameObject;
}

namespace treadfire {

// False when the object has no such clip.
bool play_panel_clip(engine::GameObject* panel, std::string_view clip);
// Seconds; 0 when there is no such clip.
float panel_clip_length(engine::GameObject* panel, std::string_view clip);

}  // namespace treadfire
