#include "destruction/Brick.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void Brick::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
void Brick::Add_Damage_Brick(int) {}
void Brick::on_start() {}
}  // namespace treadfire
