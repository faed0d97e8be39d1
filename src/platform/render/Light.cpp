#include "platform/render/Light.hpp"

#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"

namespace engine {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void Light::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
