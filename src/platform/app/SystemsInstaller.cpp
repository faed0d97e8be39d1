// SPDX-License-Identifier: MIT
#include "engine/app/SystemsInstaller.hpp"

#include "engine/ads/AdNetwork.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/os/Settings.hpp"
#include "engine/os/UserDirs.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#if TREADFIRE_ADS
#include "platform/ads/AdCheckScenes.hpp"
#endif
#include "platform/audio/AudioCheckScene.hpp"

namespace engine {

// Fills a world with the engine's systems, registers the check scenes and sets the ads mode from
// text. The short install overload picks the audio output from the headless option and hands over
// to the full one, which loads the settings, adds the systems and links UI and renderer.
// set_engine_ads_mode() looks the ad system up in the world, so it has an effect only after
// installation.
void install_engine_systems(World& world, const Options& options) {
    install_engine_systems(world, options, AudioSystem::choose_output(options.headless));
}

void install_engine_systems(World& world, const Options& options, AudioOutput audio) {
    Settings settings;
    settings.load(UserDirs::resolve(options.data_dir).settings_file());

    // Order is frame order: input is applied before the UI routes it.
    world.add_system<Input>();
    auto& ui = world.add_system<UiSystem>(world);
    world.add_system<AnimationSystem>(world);
    world.add_system<PhysicsWorld>();
    world.add_system<AudioSystem>(world, audio);
    world.add_system<AdNetwork>(world, settings);
    world.add_system<OsServices>(world, settings);
    auto& render = world.add_system<RenderSystem>(world);
    // The UI is added before the renderer, so they can be linked only here, once both exist.
    ui.set_output(&render.ui_draw_list());
    // The render system goes first at teardown, so the UI outlives this.
    render.set_ui_source([&ui] { ui.settle_draw_list(); });
}

void register_engine_scenes() {
    register_audio_check_scene();
#if TREADFIRE_ADS
    register_ad_check_scenes();
#endif
}

// An unknown mode is logged and changes nothing; a valid one is silently ignored when the world
// has no AdNetwork.
void set_engine_ads_mode(World& world, const std::string& mode) {
    AdMode m;
    if (!parse_ad_mode(mode, m)) {
        log_warning("ads: expected ready, none or fail: " + mode);
        return;
    }
    if (AdNetwork* ads = world.system<AdNetwork>()) ads->set_mode(m);
}

}  // namespace engine
