#include "player/TankController.hpp"

namespace treadfire {
float TankController::tankMoveSpeedStatic = 0.0f;
void TankController::AddDamage(int) {}
void TankController::Explode() {}
glm::vec3 TankController::getDirectionFromJoystick(const Joystick*) const {
    return {};
}
glm::vec3 TankController::getWorldPoint(glm::vec3) const {
    return {};
}
glm::vec3 TankController::getCannonDirection(glm::vec3) const {
    return {};
}
void TankController::RotateToDirection(engine::GameObject*, glm::vec3, float) const {}
bool TankController::isJoystickTouched(glm::vec3) const {
    return false;
}
void TankController::on_start() {}
void TankController::on_frame() {}
void TankController::on_physics_step() {}
void TankController::inspect(engine::Inspector&) {}
void TankController::handle_touches() {}
}  // namespace treadfire
