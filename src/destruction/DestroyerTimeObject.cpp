#include "destruction/DestroyerTimeObject.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void DestroyerTimeObject::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
void DestroyerTimeObject::on_start() {}
}  // namespace treadfire
