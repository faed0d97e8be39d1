// SPDX-License-Identifier: MIT
#include "GameRegistry.hpp"

#include <cstdio>
#include <memory>

#include "bot/BotInstall.hpp"
#include "editor/EditorScene.hpp"
#include "screens/FpsOverlay.hpp"
#include "screens/GdprScene.hpp"
#if TREADFIRE_ADS
#include "screens/HouseAdCard.hpp"
#endif
#include "engine/ads/AdNetwork.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameLayers.hpp"
#include "level/PrefKeys.hpp"
#include "level/PrefRanges.hpp"
#include "menus/AccessOptions.hpp"
#include "menus/GameSettings.hpp"
#include "menus/LanguageChoice.hpp"
#include "menus/MenuBackdrop.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/MenuState.hpp"
#include "menus/ProgressReset.hpp"
#include "menus/UiSizeControl.hpp"
#include "player/InputBindings.hpp"
#include "replay/ReplayInstall.hpp"
#include "replay/ViewerScene.hpp"
#include "sandbox/SandboxScenes.hpp"
#include "sandbox/StressSandbox.hpp"
#include "screens/MenuScene.hpp"
#include "sound/LevelSongs.hpp"
#include "sound/Music.hpp"
#include "templates/CommandLineLevel.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire {

void register_game() {
    GameLayers::install();
    // The level maps are read here, once the App is past --help and knows
    // where its log goes.
    content::register_gdpr_scene();
    content::register_menu_scene();
    content::register_level_scenes();
    editor::register_editor_scene();
    sandbox::register_sandbox_scenes();
    replay::register_viewer_scene();
}

engine::GameHooks game_hooks(GameFlags initial, std::shared_ptr<replay::ReplayPlayer> replay,
                             std::shared_ptr<replay::ReplayRecorder> recorder) {
    auto flags = std::make_shared<GameFlags>(initial);
    engine::GameHooks hooks;
    hooks.register_game = [flags] {
        register_game();
        // After the game's own, so the build indices of those stay.
        if (const auto& level = flags->level)
            engine::SceneTable::register_global(
                CommandLineLevel::scene,
                [m = *level->map](engine::World& w) { content::build_made_level_scene(w, m); });
    };
    hooks.flags = GameFlags::table(flags);
    // The consent screen comes first; it goes on to the menu. A level given
    // on the command line opens straight away.
    hooks.title = "Treadfire";
    hooks.first_scene = "GDPR";
    hooks.flag_scene = [flags] {
        return flags->level ? std::string(CommandLineLevel::scene) : std::string();
    };
    hooks.no_display_hint =
        "run headless instead: build/treadfire --headless --autoplay --scene forest_01";
    hooks.setup = [flags](engine::World& world, const engine::Options& options) {
        // The store is loaded; no scene has read it yet.
        PrefRanges::check(world.prefs());
        LanguageChoice::pick_first(world.prefs());
        InputBindings::current() = InputBindings::load(world.prefs());
        AccessOptions::load(world.prefs(), game_settings());
        if (flags->difficulty) game_settings().difficulty = *flags->difficulty;
        InputBindings::current(1) = InputBindings::load_second(world.prefs());
        game_settings().players = flags->players;
        // The stress arena is always played by the bot (installed below).
        if (sandbox::plays_itself(options.scene)) flags->autoplay = true;
        world.state<sandbox::StressSettings>().counts =
            sandbox::StressCounts{}.scaled(flags->stress_scale);
#if TREADFIRE_ADS
        if (auto* ads = world.system<engine::AdNetwork>()) {
            if (flags->ads) ads->set_mode(*flags->ads);
            ads->set_card_template(content::house_ad_card());
        }
#endif
        // The level from the command line, for a scene that edits it.
        if (flags->level) world.state<CommandLineLevel>() = *flags->level;
        if (!flags->level_link_refused.empty()) {
            // On its own line, so the browser's page can show it.
            engine::log_info(flags->level_link_refused);
            std::printf("level link: %s\n", flags->level_link_refused.c_str());
            std::fflush(stdout);
        }
        // The frame-rate overlay, hidden until F3, lives through every scene.
        content::add_fps_overlay(world);
        MenuButtonEvents::restore_window_options(world, options.fullscreen || options.windowed);
        UiSizeControl::apply(world);
        world.state<MenuState>().backdrop_enabled = !options.headless || flags->live_menu;
        world.state<MenuState>().backdrop_seed = options.seed;
        // Normally the menu fills the store on the very first start and
        // starts the ad network. A run that opens a level directly (the bot,
        // a developer's --scene) skips the menu, so it gets both here.
        const bool through_menu = options.scene.empty()
                                      ? !flags->level
                                      : options.scene == "GDPR" || options.scene == "menu";
        // The songs render in the background from the start, the one the
        // first scene plays first: the menu's here; a level asks for its own
        // as it loads.
        if (through_menu) {
            content::start_music(world, sound::menu_track);
            return;
        }
        ProgressReset::first_start(world.prefs());
        if (auto* ads = world.system<engine::AdNetwork>(); ads && !ads->initialised()) {
            ads->disable_location_permission_check();
            ads->disable_write_external_storage_check();
            ads->initialise(ads->app_key_setting(), engine::AdNetwork::all_types,
                            world.prefs().get_int(keys::GDPR_SDK, 0) == 1);
        }
    };
    // What became of the music is told in whichever scene it settles.
    hooks.after_frame = [](engine::World& world) {
        content::report_music(world);
        return true;
    };
    bot::install(hooks, flags);
    replay::install(hooks, std::move(replay), std::move(recorder));
    return hooks;
}

}  // namespace treadfire
