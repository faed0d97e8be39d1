#include "weapons/BounceBullet.hpp"

namespace treadfire {
void BounceBullet::StartMove(Target t) {
    BaseBullet::StartMove(t);
}
void BounceBullet::on_start() {}
void BounceBullet::on_contact_begin(const engine::Collision&) {}
void BounceBullet::on_contact_end(const engine::Collision&) {}
void BounceBullet::inspect(engine::Inspector&) {}
}  // namespace treadfire
