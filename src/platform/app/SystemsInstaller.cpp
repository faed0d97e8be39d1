#include "platform/app/SystemsInstaller.hpp"

#include "platform/app/CommandLine.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace engine {

void install_engine_systems(World& world, const Options& options) {
    (void)options;
    world.add_system<Input>();
    world.add_system<PhysicsWorld>();
}

void set_engine_ads_mode(World& world, const std::string& mode) {
    (void)world;
    (void)mode;
}

}  // namespace engine
