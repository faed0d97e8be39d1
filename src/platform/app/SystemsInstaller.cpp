#include "platform/app/SystemsInstaller.hpp"

#include "platform/app/CommandLine.hpp"
#include "platform/audio/AudioCheckScene.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace engine {

void install_engine_systems(World& world, const Options& options) {
    world.add_system<Input>();
    world.add_system<AudioSystem>(world, AudioSystem::choose_output(options.headless));
    register_audio_check_scene(world);
}

void set_engine_ads_mode(World& world, const std::string& mode) {
    (void)world;
    (void)mode;
}

}  // namespace engine
