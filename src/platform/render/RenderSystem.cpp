// SPDX-License-Identifier: MIT
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

// An enabled camera tagged MainCamera wins wherever it stands in the list; failing that, the first
// enabled one is used. Null when none is enabled.
Camera* RenderSystem::main_camera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().compare_tag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// The first enabled light in the list serves as the sun; null when there is none.
Light* RenderSystem::sun() const {
    for (Light* l : lights_)
        if (l->is_active_and_enabled()) return l;
    return nullptr;
}

float RenderSystem::effective_render_scale() const {
    float s = settings_.render_scale;
    // NaN is the one value that differs from itself. It needs its own test because std::clamp
    // would hand it back unchanged.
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

// Takes the current settings as the baseline, so end_frame() writes to the store only once one of
// them changes.
void RenderSystem::remember_window_settings(std::string fullscreen_key, std::string frame_cap_key) {
    fullscreen_key_ = std::move(fullscreen_key);
    frame_cap_key_ = std::move(frame_cap_key);
    saved_fullscreen_ = settings_.fullscreen;
    saved_frame_cap_ = settings_.frame_cap;
}

void RenderSystem::end_frame() {
    // Saving stays off until both keys are set.
    if (fullscreen_key_.empty() || frame_cap_key_.empty()) return;
    if (settings_.fullscreen == saved_fullscreen_ && settings_.frame_cap == saved_frame_cap_)
        return;
    // Moving the baseline along makes each change cost one save instead of one every frame.
    saved_fullscreen_ = settings_.fullscreen;
    saved_frame_cap_ = settings_.frame_cap;
    PrefStore& store = world_.prefs();
    store.set_int(fullscreen_key_, saved_fullscreen_ ? 1 : 0);
    store.set_int(frame_cap_key_, saved_frame_cap_);
    store.save();
}

// Stores, for each moving body, the matrix that takes its current pose to the pose it is drawn at.
// drawn_matrix() reads these, so this must run first in a frame.
void RenderSystem::update_drawn_poses() {
    // Cleared before the early return, so without physics drawn_matrix() falls back to the plain
    // transforms.
    drawn_shifts_.clear();
    PhysicsWorld* physics = world_.system<PhysicsWorld>();
    if (!physics) return;
    physics->drawn_poses(world_.fixed_step_fraction(), drawn_poses_);
    for (const PhysicsWorld::DrawnPose& p : drawn_poses_) {
        const Transform& t = *p.transform;
        const glm::mat4 drawn =
            glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
        // Undoes the position, then the rotation; the conjugate is the inverse of a unit
        // quaternion. Scale is left out and so survives. For an unrotated body at x=10 drawn at
        // 9.5, a child at 11 lands on 10.5.
        const glm::mat4 inverse_pose = glm::mat4_cast(glm::conjugate(t.rotation())) *
                                       glm::translate(glm::mat4(1.0f), -t.position());
        drawn_shifts_[&t] = drawn * inverse_pose;
    }
}

// Applies the shift on the world side, so children move rigidly with the body that carries them.
glm::mat4 RenderSystem::drawn_matrix(const Transform& t) const {
    const glm::mat4 m = t.local_to_world();
    if (drawn_shifts_.empty()) return m;
    // The nearest moving body at or above `t` carries it along.
    for (const Transform* a = &t; a; a = a->parent())
        if (auto it = drawn_shifts_.find(a); it != drawn_shifts_.end()) return it->second * m;
    return m;
}

}  // namespace engine
