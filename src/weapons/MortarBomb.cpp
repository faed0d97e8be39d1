#include "weapons/MortarBomb.hpp"

namespace treadfire {
void MortarBomb::StartMove(Target t, glm::vec3 p) {
    BaseBullet::StartMove(t, p);
}
glm::vec3 MortarBomb::getVelocity(glm::vec3) const {
    return {};
}
glm::vec3 MortarBomb::getVelocity(glm::vec3, glm::vec3, float, float) {
    return {};
}
void MortarBomb::on_start() {}
void MortarBomb::on_contact_begin(const engine::Collision&) {}
}  // namespace treadfire
