// SPDX-License-Identifier: MIT
#include "destruction/ExplodeFxParticles.hpp"

#include <array>

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace treadfire {

// Winds down up to three particle systems in two timed steps: first they stop and the sound goes,
// later their objects are destroyed. on_start() can detach the systems before it starts that
// sequence, and on_destroy() takes over if this object goes before the sequence has ended.
void ExplodeFxParticles::on_start() {
    if (IsDetachTransform) {
        for (auto* ps : {PS.get(), PS2.get(), PS3.get()})
            if (ps) ps->transform().set_parent(nullptr, true);
        detached_ = true;
    }
    start_sequence("startDestroyPS", startDestroyPS());
}

engine::Sequence ExplodeFxParticles::startDestroyPS() {
    co_await engine::wait_seconds(TimeD);
    // The references are read again after each wait, since a system may have gone in the meantime.
    for (auto* ps : {PS.get(), PS2.get(), PS3.get()})
        if (ps) ps->stop();
    if (auto* s = AudioSound.get()) world().destroy(s);
    co_await engine::wait_seconds(TimeDestroyObject);
    for (auto* ps : {PS.get(), PS2.get(), PS3.get()})
        if (ps) world().destroy(&ps->game_object());
    finished_ = true;
}

void ExplodeFxParticles::on_destroy() {
    // Systems freed from this object would outlive it for good; they end
    // with it instead, after letting their last particles fade.
    if (!detached_ || finished_) return;
    // Only systems now under another root are dealt with here; the rest still belong to this
    // object's hierarchy.
    for (auto* ps : {PS.get(), PS2.get(), PS3.get()})
        if (ps && ps->transform().root() != transform().root()) {
            ps->stop();
            world().destroy(&ps->game_object(), TimeDestroyObject);
        }
}

void ExplodeFxParticles::inspect(engine::Inspector& in) {
    in.field("TimeD", TimeD);
    in.field("TimeDestroyObject", TimeDestroyObject);
    in.field("IsDetachTransform", IsDetachTransform);
}

}  // namespace treadfire
