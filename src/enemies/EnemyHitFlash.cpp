// SPDX-License-Identifier: MIT
#include "enemies/EnemyHitFlash.hpp"

#include <map>
#include <utility>

#include "enemies/EnemyAI.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/core/WorldState.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

namespace {
// Tanks share a handful of materials, so the world keeps as few white ones.
struct HitFlashes : engine::WorldState {
    // The flag is part of the key, so the soft and the full white of one material can exist side
    // by side.
    std::map<std::pair<engine::MaterialPtr, bool>, engine::MaterialPtr> white_of;
};
}  // namespace

engine::MaterialPtr EnemyHitFlash::flash_of(engine::World& world,
                                            const engine::MaterialPtr& material, bool soft) {
    if (!material) return nullptr;
    // Looking up a new key inserts an empty pointer, and the reference fills that slot, so the
    // clone is made once per key.
    engine::MaterialPtr& white = world.state<HitFlashes>().white_of[{material, soft}];
    if (!white) {
        white = material->clone();
        white->name = material->name + (soft ? " (Soft hit)" : " (Hit)");
        // A channel of 0.2 becomes 0.76 in a full flash and 0.44 in a soft one; alpha moves
        // towards 1 as well.
        white->color = glm::mix(material->color, glm::vec4(1.0f), soft ? 0.3f : 0.7f);
        white->emission = glm::vec3(soft ? 0.15f : 0.8f);
    }
    return white;
}

void EnemyHitFlash::on_start() {
    EnemyAI* ai = game_object().get_component<EnemyAI>();
    ai_ = ai;
    if (!ai) return;
    lifes_seen_ = ai->lifes;
    for (engine::MeshRenderer* r : {ai->Body_A.get(), ai->Cannon_A.get()})
        if (r) looks_.push_back({r, {}, {}});
}

void EnemyHitFlash::on_late_frame() {
    const EnemyAI* ai = ai_.get();
    if (!ai) return;
    if (ai->lifes < lifes_seen_ && ai->isEnemyAlive()) begin();
    // Updated whether or not a flash began, so a rise in lifes becomes the new baseline for the
    // next drop.
    lifes_seen_ = ai->lifes;
    // The call that begins a flash also counts: with flashFrames at 5, end() runs four calls
    // later.
    if (frames_left_ > 0 && --frames_left_ == 0) end();
}

void EnemyHitFlash::begin() {
    // A hit during a flash only restarts the count. Saving the looks again would record the white
    // ones as the tank's own.
    if (frames_left_ == 0)
        for (Look& l : looks_) {
            engine::MeshRenderer* r = l.renderer.get();
            if (!r) continue;
            l.own = r->shared_materials();
            l.white.clear();
            // One entry per slot, null ones included, keeps both lists the same length and order.
            for (const auto& m : l.own)
                l.white.push_back(flash_of(world(), m, game_settings().soft_flashes));
            r->set_shared_materials(l.white);
        }
    frames_left_ = flashFrames;
}

void EnemyHitFlash::end() {
    for (Look& l : looks_) {
        engine::MeshRenderer* r = l.renderer.get();
        // A renderer given another look meanwhile (the wreck) keeps it.
        if (r && r->shared_materials() == l.white) r->set_shared_materials(l.own);
    }
}

void EnemyHitFlash::inspect(engine::Inspector& in) {
    in.field("flashFrames", flashFrames);
    in.field("framesLeft", frames_left_);
}

}  // namespace treadfire
