// SPDX-License-Identifier: MIT
#pragma once
// Runs the life of an effect's particle systems: optionally frees them from
// their parent at start, lets them emit for TimeD seconds, stops emission and
// removes the sound object, then removes the particle objects TimeDestroyObject
// seconds later so the last particles fade. The effect's own object is removed
// by whoever spawned it; particle objects that were freed from it are removed
// with it when it goes first.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class ParticleSystem;
}

namespace treadfire {

class ExplodeFxParticles : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> PS;      // optional
    engine::Ref<engine::ParticleSystem> PS2;     // optional
    engine::Ref<engine::ParticleSystem> PS3;     // optional
    float TimeD = 0.0f;                          // seconds of emission (scaled time)
    float TimeDestroyObject = 0.0f;              // seconds from stopping to removal
    bool IsDetachTransform = false;              // make the particle objects roots at start
    engine::Ref<engine::GameObject> AudioSound;  // removed when emission stops; optional

    // The timed sequence started by the start hook.
    engine::Sequence startDestroyPS();

    void on_start() override;
    void on_destroy() override;
    void inspect(engine::Inspector& in) override;

private:
    bool detached_ = false;
    bool finished_ = false;
};

}  // namespace treadfire
