// SPDX-License-Identifier: MIT
#pragma once
// Something a UI element draws (image, text). A graphic with raycast_target
// set makes its element a target of the UI hit test, even when it is fully
// transparent (an invisible touch area).
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // RGBA 0..1; multiplied by the panel groups' alpha
    bool raycast_target = true;
};

}  // namespace engine
