// SPDX-License-Identifier: MIT
#pragma once
// A barrel (tag "Explosive") that explodes when hit. Its blast volume (a
// trigger grown by the "explosion_collider" animation) then damages every
// tank collider that enters it, once per entry, and shatters breakables; it
// never sets off another barrel. The barrel goes 3 s after the explosion.
//
// Template: a renderer, a solid box collider, an audio source with the
// explosion sound, an Animation holding "explosion_collider", and the
// trigger volume that clip grows.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Template.hpp"

namespace treadfire {

class ExplosiveBarrel : public engine::Behaviour {
public:
    engine::Template explosionPrefab;  // removed after 2 s
    int power = 1;                     // damage to each tank per entry into the blast

private:
    bool exploded = false;

public:
    // Explodes at once; a second call repeats every step.
    void Explode();
    bool has_exploded() const { return exploded; }

    void on_trigger_enter(engine::Collider& other) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
