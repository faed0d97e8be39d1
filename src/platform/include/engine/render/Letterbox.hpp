// SPDX-License-Identifier: MIT
#pragma once
// The part of the screen the 3D view is drawn in (the UI covers the whole
// screen).
// A landscape screen of any shape is used whole; a portrait one shows the
// landscape layout in a centred 16:9 band with bars above and below, rather
// than squeezing the controls or cutting them off.
#include <glm/glm.hpp>

namespace engine {

// x, y, w, h in pixels (top-left origin) of the view on a `screen`-sized
// screen; at least one pixel each way.
glm::vec4 letterbox_view(glm::ivec2 screen);

}  // namespace engine
