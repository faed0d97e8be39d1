// SPDX-License-Identifier: MIT
#pragma once
// Every screen a player meets, reached as a player would (taps), in the
// real consent, menu and level-panel builds: the sandbox level carries the
// real level manager and player tank, so the HUD, the sticks and the panels
// are the game's own.
#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "editor/EditorScene.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/GameLayers.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "replay/ViewerScene.hpp"
#include "sandbox/LevelSandbox.hpp"
#include "templates/PlayerTankTemplates.hpp"

namespace treadfire::testing {

enum class Screen {
    ConsentPolicy,  // the consent screen's policy prompt
    Consent,        // its question
    Menu,
    Options,
    Controls,  // the options' controls page
    Access,    // the options' difficulty and comfort page
    DeleteProgress,
    OpenAll,        // the options' question before opening every level
    ConsentDialog,  // the menu's consent dialog
    Quit,
    Locations,
    Levels,
    LevelStart,  // the start prompt
    Hud,
    Pause,
    Win,
    GameOver,
    HowToPlay,   // the main screen's page of controls and bonuses
    Policy,      // the privacy policy, from the options
    Editor,      // the level editor
    MyLevels,    // the level choice's own levels
    Viewer,      // the replay viewer, with nothing to show
    CoopLevels,  // the level choice with two players chosen
    CoopHud,     // the HUD with two players
};

inline const char* screen_name(Screen s) {
    static const char* names[] = {
        "ConsentPolicy",  "Consent", "Menu",          "Options", "Controls",   "Access",
        "DeleteProgress", "OpenAll", "ConsentDialog", "Quit",    "Locations",  "Levels",
        "LevelStart",     "Hud",     "Pause",         "Win",     "GameOver",   "HowToPlay",
        "Policy",         "Editor",  "MyLevels",      "Viewer",  "CoopLevels", "CoopHud"};
    return names[static_cast<int>(s)];
}

class ScreenFixture : public MenuFixture {
public:
    ~ScreenFixture() override {
        game_settings().players = 1;
        game_settings().partner_bot = false;
    }

    void SetUp() override {
        MenuFixture::SetUp();
        TF_SKIP_WITHOUT_ADS();
        configure_ads();  // every screen, the consent question included
        GameLayers::install();
        world.scenes().register_scene(editor::kEditorScene, editor::build_editor_scene);
        world.scenes().register_scene(replay::viewer_scene, replay::build_viewer_scene);
        for (int ending = 0; ending < 3; ++ending) {
            sandbox::LevelSandboxOptions o;
            o.tank = content::player_tank_template();
            o.end_after = ending == 0 ? 0.0f : 1.0f;
            o.end_with_win = ending == 1;
            const char* names[] = {"screen_level", "screen_win", "screen_loss"};
            world.scenes().register_scene(
                names[ending], [o](engine::World& w) { sandbox::build_level_sandbox(w, o); });
        }
    }

    // Opens the screen from a fresh start of its scene and fresh saves (the
    // consent screen asks) in a language, with the panel animations over.
    void open(Screen s, int language = 0) {
        store->flush();  // nothing of the last screen lands after the removal
        std::filesystem::remove(store->path());
        store->load();
        if (language != 0) store->set_int(keys::PEREVOD_TEXT, language);
        game_settings().PEREVOD = 0;  // each screen reads the language itself
        game_settings().players = 1;
        game_settings().partner_bot = false;
        level_state().ENEMY_ALL = 0;
        level_state().FinishLevel = 0;
        reach(s);
    }

    void reach(Screen s) {
        switch (s) {
            case Screen::ConsentPolicy:
                load("GDPR");
                seconds(0.5);
                break;
            case Screen::Consent:
                reach(Screen::ConsentPolicy);
                go("YesPrivacyPolicy");
                break;
            case Screen::Menu:
                open_menu();
                break;
            case Screen::Options:
                reach(Screen::Menu);
                go("OPEN_OPTIONS");
                break;
            case Screen::Controls:
                reach(Screen::Options);
                go("OPEN_BINDINGS");
                break;
            case Screen::Access:
                reach(Screen::Options);
                go("OPEN_ACCESS");
                break;
            case Screen::DeleteProgress:
                reach(Screen::Options);
                go("OPEN_PANEL_DELETEGAMEPROGRESS");
                break;
            case Screen::OpenAll:
                reach(Screen::Options);
                go("OPENALLLEVELS");
                break;
            case Screen::ConsentDialog:
                reach(Screen::Options);
                go("ResetGdpr");
                break;
            case Screen::Quit:
                reach(Screen::Menu);
                go("QuitShowPanel");
                break;
            case Screen::Locations:
                reach(Screen::Menu);
                go("OPEN_SELECT_SESONS");
                break;
            case Screen::Levels:
                reach(Screen::Locations);
                go("OPEN_SESON_1");
                break;
            case Screen::LevelStart:
                load("screen_level");
                seconds(1.5);
                break;
            case Screen::Hud:
                reach(Screen::LevelStart);
                go("ButtonStartGame");
                break;
            case Screen::Pause:
                reach(Screen::Hud);
                go("PauseButton");
                break;
            case Screen::Win:
            case Screen::GameOver:
                load(s == Screen::Win ? "screen_win" : "screen_loss");
                seconds(1.5);
                go("ButtonStartGame");
                seconds(4.0);
                break;
            case Screen::HowToPlay:
                reach(Screen::Menu);
                go("OPEN_HOW_TO_PLAY");
                break;
            case Screen::Policy:
                reach(Screen::Options);
                go("PRIVACE_POLICY");
                break;
            case Screen::Editor:
            case Screen::Viewer:
                load(s == Screen::Editor ? editor::kEditorScene : replay::viewer_scene);
                seconds(0.5);
                break;
            case Screen::MyLevels:
                reach(Screen::Locations);
                go("OPEN_MY_LEVELS");
                break;
            case Screen::CoopLevels:
                reach(Screen::Levels);
                go("TwoPlayersButton");
                break;
            case Screen::CoopHud:
                game_settings().players = 2;
                reach(Screen::Hud);
                break;
        }
    }

    void go(const std::string& name) {
        tap(name);
        seconds(0.3);
    }
    void key(engine::Key k) {
        auto& input = *world.system<engine::Input>();
        input.push_key(k, true);
        frames(1);
        input.push_key(k, false);
        frames(1);
    }

    engine::UiSystem& ui() { return *world.system<engine::UiSystem>(); }
    std::string focused() {
        engine::GameObject* f = ui().focused();
        return f ? f->name() : "";
    }
};

}  // namespace treadfire::testing
