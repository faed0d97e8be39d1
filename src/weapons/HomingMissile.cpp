#include "weapons/HomingMissile.hpp"

namespace treadfire {
void HomingMissile::StartMove(Target t) {
    BaseBullet::StartMove(t);
}
engine::GameObject* HomingMissile::getTargetTransform() {
    return nullptr;
}
bool HomingMissile::isTargetVisible(glm::vec3) const {
    return false;
}
engine::Sequence HomingMissile::ExplodeAfterSeconds(float) {
    co_return;
}
void HomingMissile::on_physics_step() {}
void HomingMissile::on_contact_begin(const engine::Collision&) {}
void HomingMissile::inspect(engine::Inspector&) {}
}  // namespace treadfire
