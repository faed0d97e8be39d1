// SPDX-License-Identifier: MIT
#pragma once
// An air-strike bomb: falls under physics, explodes on its first contact
// (camera shake, explosion, model and solid box off) and then grows its
// blast trigger with "explosion_colliderBigExp". The blast hurts enemy
// tanks by `power`, shatters breakables and leaves brick walls as they are;
// the player's tank and barrels are never touched.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class AudioSource;
class BoxCollider;
class RigidBody;
class MeshRenderer;
}  // namespace engine

namespace treadfire {

class AirBomb : public GameBehaviour {
public:
    int power = 1;                     // damage to each enemy tank the blast reaches
    engine::Template explosionPrefab;  // removed after 2 s

private:
    bool exploded = false;

public:
    engine::Ref<engine::MeshRenderer> airbombmodel;  // hidden at the explosion
    engine::Ref<engine::BoxCollider> boxcol;         // solid box, off at the explosion
    engine::Ref<engine::AudioSource> AuSo;           // own audio source from start
    int sound_m = 0;                                 // "sound_enabled"; sound only when 1

    void Explode2();
    bool has_exploded() const { return exploded; }

    void on_start() override;
    void on_contact_begin(const engine::Collision& c) override;
    void on_trigger_enter(engine::Collider& other) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::RigidBody> RB;
};

}  // namespace treadfire
