#include "destruction/ExplosiveBarrel.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void ExplosiveBarrel::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
void ExplosiveBarrel::Explode() {}
void ExplosiveBarrel::on_trigger_enter(engine::Collider&) {}
}  // namespace treadfire
