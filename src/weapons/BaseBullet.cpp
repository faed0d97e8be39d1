#include "weapons/BaseBullet.hpp"

namespace treadfire {
void BaseBullet::StartMove(Target t) {
    target = t;
}
void BaseBullet::StartMove(Target t, glm::vec3) {
    target = t;
}
void BaseBullet::SetLayer() {}
void BaseBullet::CheckCollisionWithGameObjects(const engine::Collision&, bool) {}
void BaseBullet::CheckCollisionWithGameObjects(engine::GameObject*, bool) {}
void BaseBullet::Explode() {}
void BaseBullet::inspect(engine::Inspector&) {}
}  // namespace treadfire
