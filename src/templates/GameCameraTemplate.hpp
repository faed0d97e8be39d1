// SPDX-License-Identifier: MIT
#pragma once
// The game camera template: the main camera (tag "MainCamera", so the audio
// listener sits on it too). The level bootstrap names the copy "Cameramy",
// places it and gives it its follow behaviour.
#include <glm/glm.hpp>

#include "engine/core/Template.hpp"

namespace treadfire::content {

// `sky`: the colour behind the arena (display sRGB).
engine::Template game_camera_template(glm::vec4 sky = {0.52f, 0.74f, 0.93f, 1.0f});

}  // namespace treadfire::content
