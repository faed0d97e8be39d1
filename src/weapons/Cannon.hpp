// SPDX-License-Identifier: MIT
#pragma once
// The gun on a tank's turret, the player's and the enemies'. A fire request
// spawns a muzzle flash at each flash point and one projectile at each
// muzzle, tells each projectile which side it hurts, plays the shot sound
// and counts one shot of the burst. After maxShootsInRow accepted requests
// the gun reloads for reloadTime seconds (scaled time) and drops requests
// meanwhile. It fires only while the level is Playing.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Material.hpp"
#include "weapons/BulletType.hpp"
#include "weapons/Target.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace treadfire {

class Gameplay;

class Cannon : public engine::Behaviour {
public:
    using BulletType = treadfire::BulletType;

    Target target = Target::Player;                    // side the projectiles hurt
    BulletType bulletType = BulletType::BounceBullet;  // kind carried by bulletPrefab
    engine::Template bulletPrefab;  // projectile: a BaseBullet kind, a trail unless a mine
    std::vector<engine::Ref<engine::GameObject>> bulletStartPoints;  // muzzles, one shot each
    engine::MaterialPtr bulletTrailMaterial;  // given to each projectile's trail
    engine::Template flashPrefab;             // muzzle flash, removed after 2 s
    std::vector<engine::Ref<engine::GameObject>> flashPoints;
    int maxShootsInRow = 3;   // accepted requests per burst
    float reloadTime = 0.7f;  // pause after a burst, seconds of scaled time
    // Shot sound; replaced at start by the audio source on this object.
    engine::Ref<engine::AudioSource> AudioSExpolde;

    // Fires straight out of the muzzles (every kind but the mortar).
    void Fire();
    // Fires at a world point; each projectile is told the point (mortar).
    void Fire(glm::vec3 targetPoint);
    // Counts one shot; starts the reload pause at the end of a burst.
    void Reload();
    // The reload pause (a timed sequence of this behaviour).
    engine::Sequence Reloading();

    // Shots left in the current burst, and whether the pause runs.
    int shots_left() const { return shootsToReload; }
    bool reloading() const { return isReloading; }

    void on_start() override;
    void inspect(engine::Inspector& in) override;

private:
    // Common part of both fire requests; point is null for Fire().
    void fire(const glm::vec3* targetPoint);

    int shootsToReload = 3;
    bool isReloading = false;
    engine::Ref<Gameplay> gameplay;
    int getsound = 0;
};

}  // namespace treadfire
