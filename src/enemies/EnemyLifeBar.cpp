// SPDX-License-Identifier: MIT
#include "enemies/EnemyLifeBar.hpp"

#include <algorithm>

#include "enemies/EnemyAI.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace treadfire {

// With full at 3 the bar shows at 2 and 1 lifes, not at 3 or 0; a tank with a single life never
// shows one.
bool EnemyLifeBar::shows(int lifes, int full, bool alive) {
    return alive && full > 1 && lifes > 0 && lifes < full;
}

// Both bounds are strict, so an exact third falls to the lower look: 2 of 3 lifes gives mid, 1 of
// 3 gives low.
const engine::MaterialPtr& EnemyLifeBar::fill_for(float f) const {
    return f > 2.0f / 3.0f ? high : (f > 1.0f / 3.0f ? mid : low);
}

bool EnemyLifeBar::shown() const {
    const engine::GameObject* h = holder_.get();
    return h && h->active_self();
}

void EnemyLifeBar::on_start() {
    EnemyAI* ai = game_object().get_component<EnemyAI>();
    ai_ = ai;
    if (!ai || !quad) return;
    // The lifes held at this moment count as full health from here on; later frames compare
    // against this number.
    full_ = ai->lifes;
    engine::World& w = world();
    auto& holder = w.create("LifeBar", &game_object());
    auto add_quad = [&](const char* name, const engine::MaterialPtr& m, glm::vec3 at,
                        glm::vec3 size) -> engine::MeshRenderer& {
        auto& o = w.create(name, &holder);
        o.transform().set_local_position(at);
        o.transform().set_local_scale(size);
        auto& r = o.add_component<engine::MeshRenderer>(quad, m);
        r.cast_shadows = false;
        r.receive_shadows = false;
        return r;
    };
    // The default thickness of 0.15 gives an edge of 0.045, so the frame measures 1.09 by 0.24
    // around a 1.0 by 0.15 fill.
    const float edge = thickness * 0.3f;
    // The frame sits a hair behind the fill, seen from the camera (+Z is away).
    add_quad("Back", back, {-0.5f * width - edge, 0.0f, 0.01f},
             {width + 2.0f * edge, thickness + 2.0f * edge, 1.0f});
    // The quad's origin is its left edge, so scaling x later shortens the fill from the right
    // while its left end stays put.
    auto& fill = add_quad("Fill", high, {-0.5f * width, 0.0f, 0.0f}, {width, thickness, 1.0f});
    holder_ = &holder;
    fill_object_ = &fill.game_object();
    fill_ = &fill;
    holder.set_active(false);
}

void EnemyLifeBar::on_late_frame() {
    const EnemyAI* ai = ai_.get();
    engine::GameObject* holder = holder_.get();
    if (!ai || !holder) return;
    const bool show = shows(ai->lifes, full_, ai->isEnemyAlive());
    if (holder->active_self() != show) holder->set_active(show);
    if (!show) return;
    // shows() has already required full_ above 1, so the division never meets zero.
    fraction_ = std::clamp(static_cast<float>(ai->lifes) / static_cast<float>(full_), 0.0f, 1.0f);
    // The holder is the tank's child, so its world position and rotation are set again on each
    // shown frame; otherwise the bar would tilt and turn with the tank.
    holder->transform().set_position(transform().position() + glm::vec3(0.0f, height, 0.0f));
    if (const engine::Camera* cam = engine::Camera::main(world()))
        holder->transform().set_rotation(cam->transform().rotation());
    if (engine::GameObject* f = fill_object_.get())
        f->transform().set_local_scale({width * fraction_, thickness, 1.0f});
    if (engine::MeshRenderer* r = fill_.get()) {
        const engine::MaterialPtr& look = fill_for(fraction_);
        if (r->shared_material() != look) r->set_shared_material(look);
    }
}

void EnemyLifeBar::inspect(engine::Inspector& in) {
    in.field("height", height);
    in.field("fraction", fraction_);
}

}  // namespace treadfire
