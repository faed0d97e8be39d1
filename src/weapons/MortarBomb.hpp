// SPDX-License-Identifier: MIT
#pragma once
// A shell launched on a ballistic arc that lands on a ground point. Explodes
// on any contact; removed unexploded after 8 s.
#include "weapons/BaseBullet.hpp"

namespace treadfire {

class MortarBomb : public BaseBullet {
public:
    using BaseBullet::StartMove;

    // Base behaviour, then the launch velocity toward the point. The form
    // without a point (inherited) gives no velocity.
    void StartMove(Target target, glm::vec3 targetPoint) override;
    // Launch velocity at verticalAngle degrees that lands on `target` (exact
    // at the muzzle's height, approximate above or below). A negative root
    // gives speed 1 along the launch direction.
    glm::vec3 getVelocity(glm::vec3 target) const;
    // The same with explicit values, for tests: from `from`, gravity length g.
    static glm::vec3 getVelocity(glm::vec3 from, glm::vec3 target, float verticalAngle, float g);

    void on_start() override;
    void on_contact_begin(const engine::Collision& c) override;

private:
    float verticalAngle = 45.0f;  // launch elevation, degrees
};

}  // namespace treadfire
