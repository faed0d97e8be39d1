#include "weapons/Cannon.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {
void Cannon::Fire() {
    fire(nullptr);
}
void Cannon::Fire(glm::vec3 p) {
    fire(&p);
}
void Cannon::fire(const glm::vec3*) {}
void Cannon::Reload() {}
engine::Sequence Cannon::Reloading() {
    co_return;
}
void Cannon::on_start() {}
void Cannon::inspect(engine::Inspector&) {}
}  // namespace treadfire
