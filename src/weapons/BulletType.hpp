// SPDX-License-Identifier: MIT
#pragma once
// The kind of projectile a gun fires. Mortar guns are fired at a ground
// point, all the others straight out of the muzzle.
namespace treadfire {

enum class BulletType : int {
    BounceBullet = 0,
    MortarBomb = 1,
    HomingMissile = 2,
    Mine = 3,
};

}  // namespace treadfire
