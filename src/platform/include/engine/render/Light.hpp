// SPDX-License-Identifier: MIT
#pragma once
// A directional light (the sun). It shines along its object's forward (+Z)
// axis. The first enabled, active light lights the scene; ambient light is
// in RenderSystem::settings().
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

enum class LightShadows { None, Hard };

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};  // display colour
    float intensity = 1.0f;               // 0.. (1: full sun)
    LightShadows shadows = LightShadows::Hard;

    // Unit vector the light travels along (world).
    glm::vec3 direction() const;

protected:
    void on_attach() override;
    void on_detach() override;
};

}  // namespace engine
