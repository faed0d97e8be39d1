// SPDX-License-Identifier: MIT
#include "engine/render/Light.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

// Normalizing gives callers a unit vector to use directly.
glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

// The render system lists lights by plain pointer, so on_detach has to take this one out again.
void Light::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void Light::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
