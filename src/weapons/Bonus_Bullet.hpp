// SPDX-License-Identifier: MIT
#pragma once
// A bouncing shell that needs no gun: it pushes itself forward in its start
// hook, so a template can hold a burst of them (the "[ BULLETS ]" pickup).
// Flies, bounces and hits like BounceBullet, on the layer its template
// gives; removed after 8 s unexploded.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class AudioSource;
class GameObject;
class RigidBody;
struct Collision;
}  // namespace engine

namespace treadfire {

class Bonus_Bullet : public engine::Behaviour {
public:
    enum class Target { Player = 0, Enemy = 1 };

    int speed = 400;                   // launch force
    int bounces = 2;                   // border contacts left; explodes when it reaches exactly 0
    int power = 1;                     // damage dealt to a tank
    engine::Template explosionPrefab;  // removed after 3 s
    Target target = Target::Enemy;     // side it hurts; fixed by the template
    // [0]: hit on a tank or a border; [1]: hit on a brick wall.
    std::vector<engine::AudioClipPtr> Hitaudio;
    engine::Ref<engine::AudioSource> AuSo;  // own audio source from start
    int sound_m = 0;                        // "sound_enabled"; hit sounds only when 1

    // The launch: a force of `speed` along the forward axis for one step.
    void StartMove2(Target unused);
    void Explode();
    void CheckCollisionWithGameObjects(const engine::Collision& contact, bool destroyAnyway);

    bool exploded() const { return exploded_; }

    void on_start() override;
    void on_contact_begin(const engine::Collision& c) override;
    void on_contact_end(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::RigidBody> RB;
    bool exploded_ = false;
};

}  // namespace treadfire
