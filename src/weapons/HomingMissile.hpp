// SPDX-License-Identifier: MIT
#pragma once
// A missile that picks the nearest visible living enemy (or the player) at
// launch and steers toward it, at most `turn` degrees per physics step. It
// explodes on its first contact, when its target object is removed, or
// when lifeTime runs out.
#include "engine/core/Ref.hpp"
#include "weapons/BaseBullet.hpp"

namespace engine {
class GameObject;
}

namespace treadfire {

class HomingMissile : public BaseBullet {
public:
    using BaseBullet::StartMove;

    float lifeTime = 8.0f;  // seconds of scaled time before it explodes by itself

    // Base behaviour, target search, then the fuse.
    void StartMove(Target target) override;
    // Nearest visible living enemy ahead within sqrt(maxDistance); failing
    // that, the nearest behind. Null when there is none.
    engine::GameObject* getTargetTransform();
    // True when a ray from the missile along `directionToTarget` first hits
    // a collider tagged "Enemy" (any enemy).
    bool isTargetVisible(glm::vec3 directionToTarget) const;
    engine::Sequence ExplodeAfterSeconds(float seconds);

    bool active() const { return isActive; }
    engine::GameObject* target_object() const { return targetTransform.get(); }

    void on_physics_step() override;
    void on_contact_begin(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;

private:
    bool isActive = false;
    bool targetFound = false;
    engine::Ref<engine::GameObject> targetTransform;
    float turn = 7.0f;            // degrees per physics step
    float maxDistance = 1000.0f;  // compared with the squared distance
};

}  // namespace treadfire
