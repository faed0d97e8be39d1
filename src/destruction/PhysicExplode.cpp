#include "destruction/PhysicExplode.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void PhysicExplode::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
void PhysicExplode::on_start() {}
}  // namespace treadfire
