#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

Camera* RenderSystem::main_camera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().compare_tag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Light* RenderSystem::sun() const {
    for (Light* l : lights_)
        if (l->is_active_and_enabled()) return l;
    return nullptr;
}

float RenderSystem::effective_render_scale() const {
    float s = settings_.render_scale;
    if (!(s == s)) return 1.0f;  // NaN
    return std::clamp(s, 0.5f, 1.0f);
}

void RenderSystem::add(ParticleSystem& c) {
    // Seeds follow creation order, so a repeated run gives the same effects.
    c.set_seed(0x9E3779B9u * ++particle_seeds_);
    particles_.push_back(&c);
}

void RenderSystem::update() {
    const float dt = world_.time().delta_time;
    for (ParticleSystem* p : particles_)
        if (p->is_active_and_enabled()) p->simulate(dt);
    for (TrailRenderer* t : trails_)
        if (t->is_active_and_enabled()) t->simulate(dt);
}

}  // namespace engine
