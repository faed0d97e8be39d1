// SPDX-License-Identifier: MIT
#pragma once
// Templates of the guns' products: the four projectiles, the muzzle flash
// and the scorch mark, plus a builder that mounts a Cannon on a turret with
// its muzzles and flash points.
//
// Projectile templates carry a rigid body, a collider, a body mesh, a trail
// (not the mine) and their BaseBullet kind, with the small explosion as
// explosionPrefab. They lie on the Default layer until the gun's StartMove
// puts them on their side's bullet layer.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Template.hpp"
#include "engine/render/Material.hpp"
#include "weapons/BulletType.hpp"
#include "weapons/Target.hpp"

namespace engine {
class GameObject;
}

namespace treadfire {

class Cannon;

namespace content {

// power: damage to a tank. speed: the launch force of the shell (mass 0.12:
// 100 gives about 16.7 units/s) or the missile's factor per step (speed *
// 0.02 units/s). 0 keeps the kind's template value.
// side: the side the shots hurt, which picks the shell's glow (Target::Enemy
// for the player's gun).
engine::Template bounce_bullet_template(int power = 1, int speed = 0, Target side = Target::Player);
engine::Template mortar_bomb_template(int power = 1, Target side = Target::Player);
engine::Template homing_missile_template(int power = 1, int speed = 0,
                                         Target side = Target::Player);
engine::Template mine_template(int power = 1, Target side = Target::Player);
engine::Template projectile_template(BulletType type, int power = 1, Target side = Target::Player);

// A short additive flash, removed by the gun after 2 s.
engine::Template muzzle_flash_template();
// A dark disc on the ground left by a destroyed tank.
engine::Template scorch_mark_template();
// Trail material by side: warm for the player's shots, red for the enemies'.
engine::MaterialPtr bullet_trail_material(Target side);

struct CannonSetup {
    BulletType type = BulletType::BounceBullet;
    Target target = Target::Player;
    int power = 1;
    int maxShootsInRow = 3;
    float reloadTime = 0.7f;
    // Muzzle positions in the turret's frame; one projectile per muzzle and
    // a flash at each.
    std::vector<glm::vec3> muzzles{{0.0f, 0.35f, 1.3f}};
    engine::Template bullet;  // empty: projectile_template(type, power, target)
    engine::Template flash;   // empty: muzzle_flash_template()
};

// Adds a Cannon to `turret` with child objects "BulletStartPoint<i>" and
// "FlashPoint<i>" and an AudioSource for the shot sound.
Cannon& add_cannon(engine::GameObject& turret, const CannonSetup& setup);

}  // namespace content
}  // namespace treadfire
