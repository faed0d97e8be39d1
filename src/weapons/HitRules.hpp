#pragma once
// What a shell does to what it touched, by the struck object's tag: the side
// it hurts takes damage, bricks lose a hit point, breakables shatter, barrels
// blow up. Shared by the gun's shells and the bonus shells, whose rules are
// the same.
#include <functional>

#include "weapons/Target.hpp"

namespace engine {
class GameObject;
}

namespace treadfire {

// `explode` is called first whenever the shell goes off; with `destroyAnyway`
// it also goes off on anything else (or on nothing).
void apply_hit_rules(engine::GameObject* other, Target side, int power, bool destroyAnyway,
                     const std::function<void()>& explode);

}  // namespace treadfire
