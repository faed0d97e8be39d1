// SPDX-License-Identifier: MIT
#include "weapons/Mine.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/physics/Collision.hpp"

namespace treadfire {

// Starts a fuse when the object is enabled, without waiting for a launch, and explodes when it
// runs out or earlier when a contact matches a tag rule.
void Mine::on_enable() {
    start_sequence("ExplodeAfterSeconds", ExplodeAfterSeconds());
}

engine::Sequence Mine::ExplodeAfterSeconds() {
    co_await engine::wait_seconds(destroyAfterSeconds);
    Explode();
}

void Mine::on_contact_begin(const engine::Collision& c) {
    CheckCollisionWithGameObjects(c, false);
}

void Mine::inspect(engine::Inspector& in) {
    BaseBullet::inspect(in);
    in.field("destroyAfterSeconds", destroyAfterSeconds);
}

}  // namespace treadfire
