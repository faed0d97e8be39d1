// SPDX-License-Identifier: MIT
#pragma once
// Base of every projectile a Cannon fires: the side it hurts, its physics
// layer, the hit rules by tag and the explosion. The kinds (BounceBullet,
// MortarBomb, HomingMissile, Mine) add their launch and their hooks.
//
// StartMove is called by the gun right after spawning the copy, before the
// copy's start hook runs.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Template.hpp"
#include "weapons/Target.hpp"

namespace engine {
struct Collision;
}

namespace treadfire {

class BaseBullet : public engine::Behaviour {
public:
    using Target = treadfire::Target;

    int speed = 100;                   // launch force (shell) or speed factor per step (missile)
    int power = 1;                     // damage dealt to a tank
    engine::Template explosionPrefab;  // spawned by Explode(), removed after 3 s

    // Stores the side and moves the object to its side's bullet layer. The
    // point form ignores the point here; the kinds add their launch.
    virtual void StartMove(Target target);
    virtual void StartMove(Target target, glm::vec3 targetPoint);

    // "PlayerBullet" for Target::Enemy, "EnemyBullet" for Target::Player;
    // any other value leaves the layer. Only this object, not its children.
    void SetLayer();

    // The hit rules by the tag of the struck object (the owner of the struck
    // rigid body, or the collider's object). With destroyAnyway the
    // projectile explodes even when nothing matched.
    void CheckCollisionWithGameObjects(const engine::Collision& contact, bool destroyAnyway);
    void CheckCollisionWithGameObjects(engine::GameObject* other, bool destroyAnyway);

    // Stops the fuses, switches the collider off, stills the body, spawns the
    // explosion, hides the meshes (the trail fades) and removes the object
    // after 2 s. No guard of its own: the kinds prevent a second call.
    void Explode();

    Target side() const { return target; }
    void inspect(engine::Inspector& in) override;

protected:
    Target target = Target::Player;
};

}  // namespace treadfire
