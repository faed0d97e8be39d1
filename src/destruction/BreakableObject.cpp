#include "destruction/BreakableObject.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void BreakableObject::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
void BreakableObject::StartBreak() {}
}  // namespace treadfire
