#include "destruction/DestroyerTimeObject.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/World.hpp"

namespace treadfire {

void DestroyerTimeObject::on_start() {
    obj = game_object();
    world().destroy(obj.get(), TimeDd);
}

void DestroyerTimeObject::inspect(engine::Inspector& in) {
    in.field("TimeDd", TimeDd);
}

}  // namespace treadfire
