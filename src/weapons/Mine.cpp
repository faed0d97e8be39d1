#include "weapons/Mine.hpp"

namespace treadfire {
engine::Sequence Mine::ExplodeAfterSeconds() {
    co_return;
}
void Mine::on_enable() {}
void Mine::on_contact_begin(const engine::Collision&) {}
void Mine::inspect(engine::Inspector&) {}
}  // namespace treadfire
