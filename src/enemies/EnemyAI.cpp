#include "enemies/EnemyAI.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void EnemyAI::AddDamage(int power) {
    lifes -= power;
    if (lifes <= 0) Explode();
}
void EnemyAI::Explode() {}
engine::Sequence EnemyAI::FireDelay(float, float) {
    co_return;
}
void EnemyAI::CalculateDirections() {}
glm::vec3 EnemyAI::getSum(glm::vec3 a, glm::vec3 b) {
    return glm::normalize(a + b);
}
void EnemyAI::ChangeTargetWayPoint() {}
glm::vec3 EnemyAI::findTargetWayPoint() {
    return {};
}
glm::vec3 EnemyAI::getDistantPoint(glm::vec3, glm::vec3) {
    return {};
}
glm::vec3 EnemyAI::getDirectionToPlayer() const {
    return {};
}
bool EnemyAI::isPlayerVisible() const {
    return false;
}
void EnemyAI::RotateToDirection(engine::GameObject*, glm::vec3, float) {}
std::uint32_t EnemyAI::sight_mask() {
    return ~0u;
}
void EnemyAI::on_start() {}
void EnemyAI::on_frame() {}
void EnemyAI::on_physics_step() {}
void EnemyAI::on_contact_begin(const engine::Collision& c) {
    retarget_on_contact(c);
}
void EnemyAI::on_contact_stay(const engine::Collision& c) {
    retarget_on_contact(c);
}
void EnemyAI::retarget_on_contact(const engine::Collision&) {}
Gameplay* EnemyAI::level() const {
    return nullptr;
}
bool EnemyAI::acting() const {
    return false;
}
void EnemyAI::inspect(engine::Inspector& in) {
    in.field("lifes", lifes);
}

}  // namespace treadfire
