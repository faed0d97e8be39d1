#include "destruction/ExplodeFxParticles.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

void ExplodeFxParticles::inspect(engine::Inspector&) {}

}  // namespace treadfire
namespace treadfire {
engine::Sequence ExplodeFxParticles::startDestroyPS() {
    co_return;
}
void ExplodeFxParticles::on_start() {}
void ExplodeFxParticles::on_destroy() {}
}  // namespace treadfire
