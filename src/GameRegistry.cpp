#include "GameRegistry.hpp"

#include "bot/BotInstall.hpp"
#include "content/LevelScenes.hpp"
#include "content/LevelSongs.hpp"
#include "level/PrefKeys.hpp"
#include "menus/ProgressReset.hpp"
#include "platform/ads/AdNetwork.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/prefs/Prefs.hpp"
#include "sandbox/BonusShowcase.hpp"
#include "sandbox/LevelSandbox.hpp"

namespace treadfire {

engine::GameHooks game_hooks() {
    // Scene builders are registered before the App makes its World, which
    // copies them.
    content::register_level_scenes();
    sandbox::register_level_sandbox();
    sandbox::register_bonus_showcase();

    engine::GameHooks hooks;
    // Until the menu exists the game opens on the first level.
    hooks.first_scene = "forest_01";
    hooks.setup = [](engine::World& world, const engine::Options&) {
        // The menu initialises the store on the very first start (sound and
        // music on, volumes, locks); without a menu the game does it here.
        ProgressReset::first_start(engine::prefs());
        // The songs render in the background from the start, the first
        // level's track first.
        content::start_music(0);
        // The menu starts the ad network; without a menu the levels do it
        // here, with the stored consent, so restarts can show their ads.
        if (auto* ads = world.system<engine::AdNetwork>(); ads && !ads->initialised()) {
            ads->disable_location_permission_check();
            ads->disable_write_external_storage_check();
            ads->initialise(ads->app_key_setting(), engine::AdNetwork::all_types,
                            engine::prefs().get_int(keys::GDPR_SDK, 0) == 1);
        }
    };
    bot::install(hooks);
    return hooks;
}

}  // namespace treadfire
