// SPDX-License-Identifier: MIT
#pragma once
// The main menu's behaviour: prepares the menu at every start of the scene
// "menu" (first-start reset, ad start-up with the stored consent, saved
// options, locks, language) and answers its buttons, toggles and sliders.
// What it shares with the level flow lives in the world's MenuState and
// in the application's GameSettings.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/render/Texture.hpp"
#include "level/GameBehaviour.hpp"
#include "menus/ConsentAnswer.hpp"

namespace engine {
class AudioSource;
class World;
class Image;
class PanelGroup;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace treadfire {

class PolicyReader;

class MenuButtonEvents : public GameBehaviour {
public:
    using PanelRef = engine::Ref<engine::PanelGroup>;
    using TextRef = engine::Ref<engine::Text>;

    engine::Ref<engine::AudioSource> MusicMenu;
    std::vector<TextRef> Quit_Banner;  // 5 elements
    int ShowBanners = 0;
    engine::AudioClipPtr Click_sound;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::Image> PEREVOD_BUTTON;
    std::vector<engine::TexturePtr> SPRITE_RUS_ENG;  // 0 English, 1 Russian
    std::vector<TextRef> TEXT_MENU;  // MenuTexts::menu_count elements; 12 is the control-type label
    PanelRef QuitPanel, mainPanel, loadingPanel, optionsPanel, DeleteGameProgressPanel;
    // Asks before OPENALLLEVELS, then says what it did: the question, the
    // yes button (hidden after) and the no button's label (CLOSE after).
    PanelRef OpenAllLevelsPanel;
    TextRef OpenAllQuestion, OpenAllNoLabel;
    engine::Ref<engine::GameObject> OpenAllYes;
    PanelRef SelectSesonsPanel, Seson1, Seson2, Seson3;
    PanelRef PrivasyPolicyMenu;
    engine::Ref<PolicyReader> PolicyPanel;  // the policy itself, opened by PRIVACE_POLICY
    engine::Ref<engine::Toggle> soundButton, musicButton, ShadowsButton, LightTurnButton;
    int ScreenRender = 10;  // render-scale step 0..10 (50 % + 5 % a step)
    TextRef TEXT_SCREEN_RENDER_SIZE;
    TextRef TEXT_SCREEN_REN;
    int ControlTank = 1;  // 1 joystick and touch, 2 two joysticks
    int Light_Turn_Random = 0;
    int LOCATION_2 = 1, LOCATION_3 = 1;  // winter and desert locks as read at start
    engine::Ref<engine::Image> Location_2_img, Location_3_img;
    std::vector<engine::TexturePtr> Location_2_spr, Location_3_spr;  // 0 open, 1 locked
    engine::Ref<engine::GameObject> BK_OBJECT;
    engine::Ref<engine::GameObject> MenuGDPR, MenuGDPRTextGDPR, MenuGDPRTextYes, MenuGDPRTextNo;
    ConsentAnswer consentAnswer;  // the dialog's yes and no, showing the stored answer
    // The options' button that opens MenuGDPR; shown only with an ad network.
    engine::Ref<engine::GameObject> AdConsentButton;
    int GDPR_GET = 0;
    bool GDPR_GET_BOOL = false;
    engine::Ref<engine::Slider> AudioMenuMusicScrollBar;
    engine::Ref<engine::Slider> AudioGlobalScrollBar;
    PanelRef BlackScreenPanelStart;
    int GetPrivacyPolicynewGame = 1;
    int AutoFireGet = 1;
    TextRef TextAutoFire;
    TextRef TextAutoFire2;
    engine::Ref<engine::Toggle> fullScreenButton;
    TextRef frameCapText;
    // The frame caps the menu offers in turn; 0 follows the display.
    static constexpr int frame_caps[] = {0, 30, 60, 120, 144, 240};

    // The window as the player left it (full screen unless the command line
    // chose the mode, frame cap), saved again whenever it changes (F11 too).
    static void restore_window_options(engine::World& world, bool mode_from_command_line);

    // LEVELS1 .. LEVELS21 of a world by number; n outside 1..21 gives a
    // scratch variable. The menu's own read its world's.
    static int& LEVELS(engine::World& world, int n);
    int& LEVELS(int n) { return LEVELS(world(), n); }

    void on_create() override;
    void on_start() override;
    void inspect(engine::Inspector& in) override;

    // Main, options and quit panels.
    void OptionsButtonEvent();
    void OPEN_OPTIONS();
    void BACK_OPTIONS();
    void QuitShowPanel();
    void QuitHidePanel();
    void ExitGameButtonEvent();
    void PlayButtonEvent() {}
    void BackButtonEvent();
    void SoundToggleButtonEvent();
    void MusicToggleButtonEvent();
    void SHADOWSToggleButtonEvent();
    void LIGHT_TURN_ToggleButtonEvent();
    void ControlTypeButtonEvent(engine::Text* label);
    void ChangeAutiFire(int getTTT);
    void MenuMusicVolume();
    void SoundGlobalVolume();
    void ChangeResolution();
    void ChangeResolutionMin();
    void FullScreenToggleButtonEvent();
    void FrameCapButtonEvent();
    void CHANGE_PEREVOD();
    void CHANGE_TEXT_PEREVOD();
    void OPEN_GAME_GP();
    void REITING_GAME();

    // Locations, levels and progress.
    void OPEN_SELECT_SESONS();
    void BACK_SELECT_SESONS();
    void OPEN_SESON_1();
    void BACK_SESON_1();
    void OPEN_SESON_2();
    void BACK_SESON_2();
    void OPEN_SESON_3();
    void BACK_SESON_3();
    void OPEN_PANEL_DELETEGAMEPROGRESS();
    void BACK_PANEL_DELETEGAMEPROGRESS();
    void DELETESAVE_GAME_PROGRESS();
    void DELETESAVE();
    void OPEN_PANEL_OPENALLLEVELS();
    void CONFIRM_OPENALLLEVELS();
    void BACK_PANEL_OPENALLLEVELS();
    void OPENALLLEVELS();
    void OPENALLLEVELS_Winter_and_DEsert();
    void LevelButtonEvent();
    void Loading_image_show();
    void Loading_image_hide();
    void ChangePanel(PanelRef oldPanel, PanelRef newPanel);
    void PlaySound_click_button();

    // The menu's consent dialog and privacy panel.
    void YesGDPR();
    void NoGDPR();
    void CloseGDPR();
    void YesPrivacyPolicy1();
    void PRIVACE_POLICY();
    void ResetGdpr();

private:
    engine::PrefStore& store() const { return prefs(); }
    engine::Sequence ChangingPanels(PanelRef oldPanel, PanelRef newPanel);
    // Shows render-scale step v; false (nothing applied) outside 0..10.
    bool apply_render_step(int v);
    void start_ads();
    void answer_consent(int answer);
    void show_auto_fire();
    void show_consent_answer();
    void place_open_all_no(bool alone);
    void show_window_options();
    void open_all(bool desert_location);
    int newGame = 0;
    int startgdpr = 0;
};

}  // namespace treadfire
