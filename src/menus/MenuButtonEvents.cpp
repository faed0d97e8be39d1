// SPDX-License-Identifier: MIT
#include "menus/MenuButtonEvents.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/ads/AdNetwork.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "level/PrefRanges.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuState.hpp"
#include "menus/MenuTexts.hpp"
#include "menus/PolicyReader.hpp"
#include "menus/ProgressReset.hpp"

namespace treadfire {

// Restores the main menu from the preference store when its scene starts, then turns button,
// toggle and slider events into store writes and changes on screen. Most handlers click, change a
// value, write it under its key and save; panel changes run as a timed sequence. Locks are kept as
// 0 for open and 1 for locked, both in the store and in the world's MenuState. Language and
// volumes sit in the shared GameSettings, and CHANGE_TEXT_PEREVOD redraws the texts from them.
// Consent has to reach the store before the ad network is started, because start_ads reads it from
// there.
int& MenuButtonEvents::LEVELS(engine::World& world, int n) {
    MenuState& state = treadfire::menu_state(world);
    // Level numbers start at 1, so LEVELS(1) is element 0. Bad numbers share one scratch variable:
    // a caller may write through the reference without a check, but what it reads back there means
    // nothing.
    if (n < 1 || n > Locations::levels_each) return state.scratch;
    return state.LEVELS[static_cast<std::size_t>(n - 1)];
}

namespace {

void set_object_active(engine::Component* c, bool on) {
    if (c) c->game_object().set_active(on);
}

// Null words leave the old text in place, so a lookup that finds nothing does not blank a label.
void set_text(const engine::Ref<engine::Text>& t, const char* words) {
    if (auto* text = t.get(); text && words) text->text = words;
}

// An index past the end keeps the current sprite, which lets a scene supply fewer pictures than
// there are languages or lock states.
void show_sprite(const engine::Ref<engine::Image>& img, const std::vector<engine::TexturePtr>& s,
                 std::size_t i) {
    if (auto* image = img.get(); image && i < s.size()) image->sprite = s[i];
}

}  // namespace

// Does the first-start reset. A store without the NewGame key, with the field still at 0, counts
// as a first start.
void MenuButtonEvents::on_create() {
    if (auto* black = BlackScreenPanelStart.get()) {
        black->game_object().set_active(true);
        world().destroy(&black->game_object(), 1.15f);
    }
    newGame = store().get_int(keys::NewGame, newGame);
    if (newGame == 0) {
        DELETESAVE();
        // Step 10 is 100 %, the native size. It is stored here so that on_start finds it under the
        // key.
        store().set_int(keys::ScreenResolution, 10);
        // Marks the first start as done; without it the next menu start would wipe the player's
        // progress again.
        store().set_int(keys::NewGame, 1);
        store().save();
    }
    AutoFireGet = store().get_int(keys::AutoFireGet, AutoFireGet);
}

// Copies the store into fields, shared settings and widgets. Texts come last because they depend
// on the language, control type and auto-fire value read before them.
void MenuButtonEvents::on_start() {
    auto& s = store();
    set_object_active(DeleteGameProgressPanel.get(), false);
    set_object_active(OpenAllLevelsPanel.get(), false);
    MusicMenu = game_object().get_component<engine::AudioSource>();
    start_ads();
    set_object_active(loadingPanel.get(), false);
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_paused(false);
    if (auto* bk = world().find("BK")) {
        BK_OBJECT = bk;
        world().destroy(bk);
    }
    LOCATION_2 = 1;
    // The default of 1 means that a location whose key was not yet written is locked. OPEN_SESON_2
    // and OPEN_SESON_3 test these copies, not the store.
    LOCATION_2 = s.get_int(keys::LOCATION_WINTER, 1);
    LOCATION_3 = 1;
    LOCATION_3 = s.get_int(keys::LOCATION_DESERT, 1);
    show_sprite(Location_2_img, Location_2_spr, LOCATION_2 != 0 ? 1 : 0);
    show_sprite(Location_3_img, Location_3_spr, LOCATION_3 != 0 ? 1 : 0);
    // The screen size is measured once per MenuState and kept for later menu starts.
    // apply_render_step takes its percentages from this size.
    if (menu_state().ResGetStart == 0) {
        glm::ivec2 size = world().screen_size();
        if (auto* os = world().system<engine::OsServices>()) size = os->screen_size();
        menu_state().ScreenWidth = size.x;
        menu_state().ScreenHeight = size.y;
        menu_state().ResGetStart = 1;
    }
    ScreenRender = s.get_int(keys::ScreenResolution, ScreenRender);
    apply_render_step(ScreenRender);
    // A saved language whose file is missing shows English; the store keeps
    // the choice for when the file is back.
    game_settings().PEREVOD =
        engine::languages().shown(s.get_int(keys::PEREVOD_TEXT, game_settings().PEREVOD));
    for (int n = 1; n <= Locations::levels_each; ++n) {
        // Sets the default first, then uses it as the fallback of the read: with an empty store
        // level 1 gives 0 (open) and levels 2 and up give 1 (locked). LEVELS mirrors the forest
        // keys; winter and desert levels have no copy here.
        LEVELS(n) = n == 1 ? 0 : 1;
        LEVELS(n) = s.get_int(keys::forest_level(n), LEVELS(n));
    }
    // The first level of every location is always open.
    s.set_int(keys::forest_level(1), 0);
    s.set_int(keys::winter_level(1), 0);
    s.set_int(keys::desert_level(1), 0);
    for (auto* p : {SelectSesonsPanel.get(), Seson1.get(), Seson2.get(), Seson3.get()})
        set_object_active(p, false);
    if (auto* m = mainPanel.get()) m->alpha = 1.0f;
    // Just the off state is applied, so the toggles are expected to be on in the scene. The call
    // without notification keeps this restore from acting like a tap, which would click and write
    // the store again.
    if (s.get_int(keys::sound_enabled, 1) != 1)
        if (auto* t = soundButton.get()) t->set_is_on_without_notify(false);
    if (s.get_int(keys::music_enabled, 1) != 1)
        if (auto* t = musicButton.get()) t->set_is_on_without_notify(false);
    if (auto* m = MusicMenu.get(); m && m->clip && s.get_int(keys::music_enabled, 1) == 1)
        m->play();
    // A missing key falls back to the value GameSettings already holds, so a volume set earlier in
    // the run is kept.
    game_settings().AudioGlobal_Volume =
        s.get_float(keys::AudioGlobalVolume, game_settings().AudioGlobal_Volume);
    if (auto* sl = AudioGlobalScrollBar.get())
        sl->set_value_without_notify(game_settings().AudioGlobal_Volume);
    game_settings().AudioMenuMusic_Volume =
        s.get_float(keys::AudioMenuMusicVolume, game_settings().AudioMenuMusic_Volume);
    if (auto* sl = AudioMenuMusicScrollBar.get())
        sl->set_value_without_notify(game_settings().AudioMenuMusic_Volume);
    if (auto* m = MusicMenu.get()) m->volume = game_settings().AudioMenuMusic_Volume;
    if (s.get_int(keys::SHADOW_ENABLED, 1) != 1)
        if (auto* t = ShadowsButton.get()) t->set_is_on_without_notify(false);
    game_settings().Shadows_ON = s.get_int(keys::SHADOW_ENABLED, game_settings().Shadows_ON);
    Light_Turn_Random = s.get_int(keys::SUN_LIGHT_ROTATE, Light_Turn_Random);
    if (s.get_int(keys::SUN_LIGHT_ROTATE, 1) != 1)
        if (auto* t = LightTurnButton.get()) t->set_is_on_without_notify(false);
    world().time().time_scale = 1.0f;
    ControlTank = 1;
    ControlTank = s.get_int(keys::control_type, 1);
    if (TEXT_MENU.size() > 12) {
        // English words for a menu without language files: CHANGE_TEXT_PEREVOD returns early then
        // and these stay. Otherwise it replaces them below.
        if (ControlTank == 1) set_text(TEXT_MENU[12], "Joystick + Touch");
        if (ControlTank == 2) set_text(TEXT_MENU[12], "Two Joysticks");
    }
    show_auto_fire();
    CHANGE_TEXT_PEREVOD();
}

// The network is started again at every menu start and after every answer
// in the menu's consent dialog, with the consent as it stands now. Without a
// configured network there is no consent to ask for.
void MenuButtonEvents::start_ads() {
    GDPR_GET = store().get_int(keys::GDPR_SDK, GDPR_GET);
    // A stored value other than 0 or 1 leaves the flag as it was.
    if (GDPR_GET == 0) GDPR_GET_BOOL = false;
    if (GDPR_GET == 1) GDPR_GET_BOOL = true;
    auto* ads = world().system<engine::AdNetwork>();
    if (auto* b = AdConsentButton.get()) b->set_active(ads && ads->configured());
    if (ads) {
        // These settings go in before initialise, which receives the consent flag; a changed
        // answer therefore reaches the network through another call of start_ads.
        ads->disable_location_permission_check();
        ads->disable_write_external_storage_check();
        ads->set_auto_cache(engine::AdNetwork::all_types, false);
        ads->initialise(ads->app_key_setting(), engine::AdNetwork::all_types, GDPR_GET_BOOL);
    }
}

// Sets scale and label together, or neither. The refusal outside 0..10 is what lets the two
// resolution buttons step past an end and correct the number afterwards.
bool MenuButtonEvents::apply_render_step(int v) {
    if (v < 0 || v > 10) return false;
    // Step 0 gives 50 %, step 7 gives 85 % (scale 0.85) and step 10 gives 100 %.
    int percent = 50 + 5 * v;
    // The level renders at this share of the native size; the window stays.
    if (auto* render = world().system<engine::RenderSystem>())
        render->settings().render_scale = static_cast<float>(percent) / 100.0f;
    // The size in pixels is worked out for the log alone. Multiplying before dividing keeps the
    // whole-number result exact to the pixel: 1920 at 85 % is 1920 * 85 / 100 = 1632.
    if (auto* os = world().system<engine::OsServices>();
        os && menu_state().ScreenWidth > 0 && menu_state().ScreenHeight > 0)
        engine::log_debug("render resolution " +
                          std::to_string(menu_state().ScreenWidth * percent / 100) + "x" +
                          std::to_string(menu_state().ScreenHeight * percent / 100));
    // The longest label is "100%", four characters and the terminator, so eight bytes are enough.
    char label[8];
    std::snprintf(label, sizeof label, "%d%%", percent);
    set_text(TEXT_SCREEN_RENDER_SIZE, label);
    return true;
}

void MenuButtonEvents::ChangeResolution() {
    PlaySound_click_button();
    // Clamped before the step, so a stored value out of range recovers: 40 becomes 10, then 11.
    // Step 11 is refused by apply_render_step, and the lines below bring the number back to 10
    // before it is stored.
    ScreenRender = std::clamp(ScreenRender, 0, 10) + 1;
    apply_render_step(ScreenRender);
    if (ScreenRender < 1) ScreenRender = 0;
    if (ScreenRender >= 10) ScreenRender = 10;
    store().set_int(keys::ScreenResolution, ScreenRender);
    store().save();
}

void MenuButtonEvents::ChangeResolutionMin() {
    PlaySound_click_button();
    // Mirror of ChangeResolution: from 0 the step is -1, which apply_render_step refuses, and 0 is
    // stored again with the scale and label untouched.
    ScreenRender = std::clamp(ScreenRender, 0, 10) - 1;
    apply_render_step(ScreenRender);
    if (ScreenRender < 1) ScreenRender = 0;
    if (ScreenRender >= 10) ScreenRender = 10;
    store().set_int(keys::ScreenResolution, ScreenRender);
    store().save();
}

void MenuButtonEvents::show_auto_fire() {
    set_text(TextAutoFire, MenuTexts::auto_fire(AutoFireGet, game_settings().PEREVOD));
}

// ---- the window ----------------------------------------------------------------

void MenuButtonEvents::restore_window_options(engine::World& w, bool mode_from_command_line) {
    // Static and working on the world it is given, so it needs no menu object. Without a render
    // system nothing is read or registered.
    auto* render = w.system<engine::RenderSystem>();
    if (!render) return;
    engine::RenderSettings& r = render->settings();
    const auto& s = w.prefs();
    // A mode chosen on the command line wins over the stored one, while the frame cap is still
    // restored. A stored value other than 1 means a window.
    if (!mode_from_command_line) r.fullscreen = s.get_int(keys::fullscreen, 0) == 1;
    const int cap = s.get_int(keys::frame_cap, 0);
    // The result is dereferenced without a test, so the frame_cap key must keep its entry in
    // PrefRanges.
    const PrefRanges::Range& caps = *PrefRanges::find(keys::frame_cap);
    // A stored number outside the range is not rounded to the nearest one: it becomes 0, which
    // follows the display, and a warning is logged.
    r.frame_cap = caps.holds(cap) ? cap : 0;
    if (!caps.holds(cap))
        engine::log_warning(engine::str("preference ", keys::frame_cap, " = ", cap,
                                        ": frames a second must be ", caps.describe(),
                                        "; following the display"));
    // Handing over the keys is what lets the full-screen and frame-cap handlers below change the
    // render settings without writing to the store themselves. It comes after the stored values
    // have been applied.
    render->remember_window_settings(keys::fullscreen, keys::frame_cap);
}

namespace {
// A text of the language files in the menu's language (English when the
// number has no file).
std::string window_words(const char* key) {
    const char* t = engine::languages().text(key, game_settings().PEREVOD);
    // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
    return t ? t : "";
}
}  // namespace

// Reads the render settings rather than the store, so the toggle and cap show what is in force,
// including a mode that came from the command line.
void MenuButtonEvents::show_window_options() {
    const auto* render = world().system<engine::RenderSystem>();
    if (!render) return;
    const engine::RenderSettings& r = render->settings();
    if (auto* t = fullScreenButton.get()) {
        t->set_is_on_without_notify(r.fullscreen);
        if (auto* label = t->game_object().find_child("Label"))
            if (auto* text = label->get_component<engine::Text>())
                text->text = window_words("menu.full_screen");
    }
    // A cap above 0 shows as its number, such as "60"; 0 shows the words for following the
    // display.
    std::string cap = r.frame_cap > 0 ? std::to_string(r.frame_cap)
                                      : std::string(window_words("menu.frame_cap_display"));
    set_text(frameCapText, cap.c_str());
}

void MenuButtonEvents::FullScreenToggleButtonEvent() {
    PlaySound_click_button();
    auto* render = world().system<engine::RenderSystem>();
    if (auto* t = fullScreenButton.get(); t && render) render->settings().fullscreen = t->is_on();
}

void MenuButtonEvents::FrameCapButtonEvent() {
    PlaySound_click_button();
    auto* render = world().system<engine::RenderSystem>();
    if (!render) return;
    // The next offered cap above the current one, back to the display's after the last.
    int& cap = render->settings().frame_cap;
    // Stays 0 when no larger cap is found, which makes the button wrap: 0 gives 30, 60 gives 120,
    // 240 gives 0. A cap that is not in the list moves to the next larger one, so 75 gives 120.
    // This relies on frame_caps being in ascending order.
    int next = 0;
    for (int c : frame_caps)
        if (c > cap) {
            next = c;
            break;
        }
    cap = next;
    show_window_options();
}

// Redraws the texts for the current language; on_start and CHANGE_PEREVOD both use it. A text
// whose content also depends on a setting needs its refresh called from here, or it would keep the
// old language.
void MenuButtonEvents::CHANGE_TEXT_PEREVOD() {
    const int lang = engine::languages().shown(game_settings().PEREVOD);
    if (!engine::languages().has(lang)) return;  // no language files at all
    show_sprite(PEREVOD_BUTTON, SPRITE_RUS_ENG, static_cast<std::size_t>(lang));
    set_text(TEXT_SCREEN_REN, MenuTexts::screen_resolution(lang));
    // Bounded by both counts, so a scene with fewer labels than texts, or more, is filled as far
    // as the two match.
    for (int i = 0; i < MenuTexts::menu_count && i < static_cast<int>(TEXT_MENU.size()); ++i) {
        // Label 12 names the chosen control type, so its words come from the stored setting and
        // not from the plain menu list.
        if (i == 12)
            set_text(TEXT_MENU[12],
                     MenuTexts::control_type(store().get_int(keys::control_type, 1), lang));
        else
            set_text(TEXT_MENU[static_cast<std::size_t>(i)], MenuTexts::menu(i, lang));
    }
    for (int i = 0; i < MenuTexts::quit_count && i < static_cast<int>(Quit_Banner.size()); ++i)
        set_text(Quit_Banner[static_cast<std::size_t>(i)], MenuTexts::quit_banner(i, lang));
    set_text(TextAutoFire2, MenuTexts::auto_fire_caption(lang));
    show_auto_fire();
    show_window_options();
    show_consent_answer();
}

void MenuButtonEvents::show_consent_answer() {
    const auto& s = store();
    // While Show_menu_gdpr is 1, which is also the default, the question is open and GDPR_SDK is
    // ignored. Otherwise the 0 of a fresh store would show as a no; after NoGDPR both keys are 0,
    // and that is a real no.
    const int answer = s.get_int(keys::Show_menu_gdpr, 1) == 0 ? s.get_int(keys::GDPR_SDK, 0)
                                                               : ConsentAnswer::unanswered;
    consentAnswer.show(answer, engine::languages().shown(game_settings().PEREVOD));
}

void MenuButtonEvents::CHANGE_PEREVOD() {
    PlaySound_click_button();
    game_settings().PEREVOD = engine::languages().next(game_settings().PEREVOD);
    if (auto* menu = world().find_object_of_type<MenuButtonEvents>()) menu->CHANGE_TEXT_PEREVOD();
    store().set_int(keys::PEREVOD_TEXT, game_settings().PEREVOD);
    store().save();
}

// ---- panels ------------------------------------------------------------------

void MenuButtonEvents::PlaySound_click_button() {
    // The object's own AudioSource acts as a switch: without one the click is silent, although the
    // sound itself is played by the audio system.
    if (!game_object().get_component<engine::AudioSource>()) return;
    if (store().get_int(keys::sound_enabled, 1) != 1 || !Click_sound) return;
    // Played at the camera's position, or at the origin when no camera is set.
    glm::vec3 at = camera ? camera->transform().position() : glm::vec3(0.0f);
    if (auto* audio = world().system<engine::AudioSystem>())
        audio->play_clip_at_point(Click_sound, at, 1.0f);
}

void MenuButtonEvents::ChangePanel(PanelRef oldPanel, PanelRef newPanel) {
    PlaySound_click_button();
    start_sequence("ChangingPanels", ChangingPanels(oldPanel, newPanel));
}

// The panels are taken by value because the sequence outlives the ChangePanel call that started
// it: references to its parameters would dangle after the wait.
engine::Sequence MenuButtonEvents::ChangingPanels(PanelRef oldPanel, PanelRef newPanel) {
    double wait = 0.0;
    if (auto* old = oldPanel.get()) {
        // Stops further input on the old panel while it animates away. Line by line the reverse
        // happens when a panel comes in, so a panel hidden here is usable again once it is the new
        // one.
        old->interactable = false;
        if (auto* anim = old->game_object().get_component<engine::Animation>()) {
            anim->play("hide_panel");
            wait = anim->clip_length("hide_panel");
        }
    }
    // The wait is the length of the hide clip, or 0 for a panel without an Animation.
    co_await engine::wait_seconds(wait);
    // Looked up again instead of reusing the earlier pointer, since the panel may have been
    // destroyed during the wait.
    if (auto* old = oldPanel.get()) old->game_object().set_active(false);
    if (auto* next = newPanel.get()) {
        next->game_object().set_active(true);
        next->interactable = true;
        if (auto* anim = next->game_object().get_component<engine::Animation>())
            anim->play("show_panel");
    }
}

void MenuButtonEvents::OptionsButtonEvent() {
    ChangePanel(mainPanel, optionsPanel);
}
void MenuButtonEvents::OPEN_OPTIONS() {
    ChangePanel(mainPanel, optionsPanel);
}
void MenuButtonEvents::BACK_OPTIONS() {
    ChangePanel(optionsPanel, mainPanel);
}
void MenuButtonEvents::QuitShowPanel() {
    ChangePanel(mainPanel, QuitPanel);
}
void MenuButtonEvents::QuitHidePanel() {
    PlaySound_click_button();
    ChangePanel(QuitPanel, mainPanel);
}
void MenuButtonEvents::ExitGameButtonEvent() {
    if (auto* os = world().system<engine::OsServices>()) os->quit();
}
void MenuButtonEvents::BackButtonEvent() {
    PlaySound_click_button();
}

void MenuButtonEvents::OPEN_SELECT_SESONS() {
    ChangePanel(mainPanel, SelectSesonsPanel);
}
void MenuButtonEvents::BACK_SELECT_SESONS() {
    ChangePanel(SelectSesonsPanel, mainPanel);
}
void MenuButtonEvents::OPEN_SESON_1() {
    ChangePanel(SelectSesonsPanel, Seson1);
}
void MenuButtonEvents::BACK_SESON_1() {
    ChangePanel(Seson1, SelectSesonsPanel);
}
void MenuButtonEvents::OPEN_SESON_2() {
    // A locked location ignores the tap altogether: even the click is skipped, as that comes from
    // ChangePanel.
    if (LOCATION_2 == 0) ChangePanel(SelectSesonsPanel, Seson2);
}
void MenuButtonEvents::BACK_SESON_2() {
    ChangePanel(Seson2, SelectSesonsPanel);
}
void MenuButtonEvents::OPEN_SESON_3() {
    if (LOCATION_3 == 0) ChangePanel(SelectSesonsPanel, Seson3);
}
void MenuButtonEvents::BACK_SESON_3() {
    ChangePanel(Seson3, SelectSesonsPanel);
}
void MenuButtonEvents::OPEN_PANEL_DELETEGAMEPROGRESS() {
    ChangePanel(optionsPanel, DeleteGameProgressPanel);
}
void MenuButtonEvents::BACK_PANEL_DELETEGAMEPROGRESS() {
    ChangePanel(DeleteGameProgressPanel, optionsPanel);
}
void MenuButtonEvents::Loading_image_show() {
    set_object_active(loadingPanel.get(), true);
}
void MenuButtonEvents::Loading_image_hide() {
    set_object_active(loadingPanel.get(), false);
}

// ---- options -------------------------------------------------------------------

namespace {
void write_toggle(engine::PrefStore& store, const engine::Ref<engine::Toggle>& t, const char* key) {
    if (auto* toggle = t.get()) store.set_int(key, toggle->is_on() ? 1 : 0);
    store.save();
}
}  // namespace

void MenuButtonEvents::SoundToggleButtonEvent() {
    // The click comes before the new state is written and so follows the old setting: switching
    // sound off still clicks, switching it on is silent.
    PlaySound_click_button();
    write_toggle(store(), soundButton, keys::sound_enabled);
}
void MenuButtonEvents::SHADOWSToggleButtonEvent() {
    PlaySound_click_button();
    write_toggle(store(), ShadowsButton, keys::SHADOW_ENABLED);
}
void MenuButtonEvents::LIGHT_TURN_ToggleButtonEvent() {
    PlaySound_click_button();
    write_toggle(store(), LightTurnButton, keys::SUN_LIGHT_ROTATE);
}
void MenuButtonEvents::MusicToggleButtonEvent() {
    PlaySound_click_button();
    auto& s = store();
    if (auto* t = musicButton.get()) {
        auto* m = MusicMenu.get();
        if (t->is_on()) {
            s.set_int(keys::music_enabled, 1);
            // Unlike the sound toggle, this acts on the running music at once. Without a source or
            // clip the choice is still stored.
            if (m && m->clip && s.get_int(keys::music_enabled, 1) == 1) m->play();
        } else {
            s.set_int(keys::music_enabled, 0);
            if (m && s.get_int(keys::music_enabled, 1) == 0) m->stop();
        }
    }
    s.save();
}

void MenuButtonEvents::ControlTypeButtonEvent(engine::Text* label) {
    PlaySound_click_button();
    auto& s = store();
    ControlTank += 1;
    // Two types in turn: 1 goes to 2, and 2 goes to 3, which wraps to 1.
    if (ControlTank == 3) ControlTank = 1;
    if (ControlTank == 1) {
        s.set_int(keys::control_type, 1);
        if (label) label->text = "Joystick + Touch";
    } else if (ControlTank == 2) {
        s.set_int(keys::control_type, 2);
        if (label) label->text = "Two Joysticks";
    }
    // Comes after the label was given its English words, so that if the caller passed this same
    // text, the menu's language wins.
    if (TEXT_MENU.size() > 12)
        set_text(TEXT_MENU[12], MenuTexts::control_type(s.get_int(keys::control_type, 1),
                                                        game_settings().PEREVOD));
    s.save();
}

// 0 steps down and 1 steps up, with the value held to 0..1. Pressing down at 0 gives -1, which is
// put back to 0 and stored. Another argument changes nothing but still clicks and saves.
void MenuButtonEvents::ChangeAutiFire(int getTTT) {
    PlaySound_click_button();
    auto& s = store();
    if (getTTT == 0) {
        AutoFireGet -= 1;
        if (AutoFireGet <= 0) {
            AutoFireGet = 0;
            s.set_int(keys::AutoFireGet, 0);
        }
    } else if (getTTT == 1) {
        AutoFireGet += 1;
        if (AutoFireGet >= 1) {
            AutoFireGet = 1;
            s.set_int(keys::AutoFireGet, 1);
        }
    }
    AutoFireGet = s.get_int(keys::AutoFireGet, AutoFireGet);
    show_auto_fire();
    s.save();
}

void MenuButtonEvents::MenuMusicVolume() {
    if (auto* sl = AudioMenuMusicScrollBar.get()) {
        game_settings().AudioMenuMusic_Volume = sl->value();
        // The slider works on the playing music directly, so the player hears the change while
        // dragging; the store gets the same number.
        if (auto* m = MusicMenu.get()) m->volume = game_settings().AudioMenuMusic_Volume;
        store().set_float(keys::AudioMenuMusicVolume, game_settings().AudioMenuMusic_Volume);
        store().save();
    }
}

void MenuButtonEvents::SoundGlobalVolume() {
    if (auto* sl = AudioGlobalScrollBar.get()) {
        game_settings().AudioGlobal_Volume = sl->value();
        store().set_float(keys::AudioGlobalVolume, game_settings().AudioGlobal_Volume);
        if (auto* audio = world().system<engine::AudioSystem>())
            audio->set_volume(game_settings().AudioGlobal_Volume);
        store().save();
    }
}

void MenuButtonEvents::OPEN_GAME_GP() {
    PlaySound_click_button();
    if (ShowBanners < 0 || ShowBanners > 3) return;
    if (auto* os = world().system<engine::OsServices>()) {
        std::string url = os->other_game_url(ShowBanners);
        if (!url.empty()) os->open_url(url);
    }
}

void MenuButtonEvents::REITING_GAME() {
    PlaySound_click_button();
    if (auto* os = world().system<engine::OsServices>()) os->open_url(os->store_page_url());
}

// ---- progress --------------------------------------------------------------------

void MenuButtonEvents::DELETESAVE() {
    // Resets the forest locks in memory along with the store, so the running menu agrees with it.
    // Both callers write more keys afterwards and then save.
    for (int n = 1; n <= Locations::levels_each; ++n) LEVELS(n) = n == 1 ? 0 : 1;
    ProgressReset::reset(store());
}

void MenuButtonEvents::DELETESAVE_GAME_PROGRESS() {
    // The fresh state, consent included: the consent screen asks again and
    // the policy waits for a new acceptance.
    DELETESAVE();
    ProgressReset::reset_consent(store());
    // Marks the consent question as unanswered again, the state that show_consent_answer tests.
    store().set_int(keys::Show_menu_gdpr, 1);
    // Saved before the scene change, so the fresh state is written out before the menu is left.
    store().save();
    world().load_scene("GDPR");
}

void MenuButtonEvents::open_all(bool desert_location) {
    PlaySound_click_button();
    auto& s = store();
    // Starts at 2 because on_start has already stored forest level 1 as open. The winter and
    // desert loops start at 1 and touch the store alone, since LEVELS covers the forest.
    for (int n = 2; n <= Locations::levels_each; ++n) {
        LEVELS(n) = 0;
        s.set_int(keys::forest_level(n), 0);
    }
    for (int n = 1; n <= Locations::levels_each; ++n) s.set_int(keys::desert_level(n), 0);
    for (int n = 1; n <= Locations::levels_each; ++n) s.set_int(keys::winter_level(n), 0);
    s.set_int(keys::LOCATION_WINTER, 0);
    // Levels and locations have separate locks. With false the desert levels are set open but the
    // desert location keeps the lock it had.
    if (desert_location) s.set_int(keys::LOCATION_DESERT, 0);
    s.save();
}

void MenuButtonEvents::OPENALLLEVELS() {
    open_all(true);
}

// The panel opens on its question each time.
void MenuButtonEvents::OPEN_PANEL_OPENALLLEVELS() {
    PlaySound_click_button();
    set_text(OpenAllQuestion,
             MenuTexts::menu(MenuTexts::open_all_question, game_settings().PEREVOD));
    set_text(OpenAllNoLabel, MenuTexts::menu(MenuTexts::open_all_no, game_settings().PEREVOD));
    // Undoes what CONFIRM_OPENALLLEVELS left behind: without this, a second visit would show the
    // closing message and no yes button.
    if (auto* o = OpenAllYes.get()) o->set_active(true);
    place_open_all_no(false);
    ChangePanel(optionsPanel, OpenAllLevelsPanel);
}

void MenuButtonEvents::CONFIRM_OPENALLLEVELS() {
    OPENALLLEVELS();
    // The panel stays open and turns into a message; the no button, now labelled as close, leaves
    // it.
    set_text(OpenAllQuestion,
             engine::languages().text("options.open_all_done", game_settings().PEREVOD));
    set_text(OpenAllNoLabel, engine::languages().text("common.close", game_settings().PEREVOD));
    if (auto* o = OpenAllYes.get()) o->set_active(false);
    place_open_all_no(true);
}

// Beside the yes button while asking; alone in the middle once done.
void MenuButtonEvents::place_open_all_no(bool alone) {
    engine::Text* label = OpenAllNoLabel.get();
    // The scene gives a reference to the label alone, so the button to move is reached as the
    // label's parent.
    engine::Transform* button = label ? label->game_object().transform().parent() : nullptr;
    auto* rt = button ? button->game_object().get_component<engine::RectTransform>() : nullptr;
    const auto* yes = OpenAllYes.get();
    auto* yes_rt = yes ? yes->get_component<engine::RectTransform>() : nullptr;
    // Mirrors the yes button's offset: with yes at x = 120 the no button goes to -120, and to 0
    // when alone. Yes is read but not moved, so repeated calls give the same places.
    if (rt && yes_rt) rt->anchored_position.x = alone ? 0.0f : -yes_rt->anchored_position.x;
}

void MenuButtonEvents::BACK_PANEL_OPENALLLEVELS() {
    PlaySound_click_button();
    ChangePanel(OpenAllLevelsPanel, optionsPanel);
}
void MenuButtonEvents::OPENALLLEVELS_Winter_and_DEsert() {
    open_all(false);
}

void MenuButtonEvents::LevelButtonEvent() {
    PlaySound_click_button();
    if (auto* l = loadingPanel.get()) l->alpha = 1.0f;
    for (int n = 2; n <= Locations::levels_each; ++n)
        if (LEVELS(n) == 0) {
            world().load_scene(n);
            return;
        }
}

// ---- consent ---------------------------------------------------------------------

// A yes stores consent (1) and a no stores none (0), as on the consent screen.
// The answer is kept and the network restarted with it at once.
void MenuButtonEvents::YesGDPR() {
    answer_consent(1);
}

void MenuButtonEvents::NoGDPR() {
    answer_consent(0);
}

// Stores the answer before anything else reads it: show_consent_answer and start_ads both go back
// to the store, and would work with the old answer if called first.
void MenuButtonEvents::answer_consent(int answer) {
    GDPR_GET = answer;
    store().set_int(keys::GDPR_SDK, answer);
    store().set_int(keys::Show_menu_gdpr, 0);
    store().save();
    // The question gives way to the one text that matches the answer; ResetGdpr brings the
    // question back.
    if (auto* o = MenuGDPRTextGDPR.get()) o->set_active(false);
    if (auto* o = MenuGDPRTextYes.get()) o->set_active(answer == 1);
    if (auto* o = MenuGDPRTextNo.get()) o->set_active(answer == 0);
    show_consent_answer();
    start_ads();
}

void MenuButtonEvents::CloseGDPR() {
    if (auto* o = MenuGDPR.get()) o->set_active(false);
}

void MenuButtonEvents::YesPrivacyPolicy1() {
    GetPrivacyPolicynewGame = 0;
    store().set_int(keys::PPmenuStartNewGame, 0);
    store().save();
    GetPrivacyPolicynewGame = store().get_int(keys::PPmenuStartNewGame, GetPrivacyPolicynewGame);
    // The panel follows the value under the key: 1 shows it and 0 hides it.
    if (GetPrivacyPolicynewGame == 1) set_object_active(PrivasyPolicyMenu.get(), true);
    if (GetPrivacyPolicynewGame == 0) set_object_active(PrivasyPolicyMenu.get(), false);
}

void MenuButtonEvents::PRIVACE_POLICY() {
    if (auto* reader = PolicyPanel.get()) reader->open(game_settings().PEREVOD);
}

// Opens the consent dialog on the question; only the player's answer changes
// the stored consent.
void MenuButtonEvents::ResetGdpr() {
    auto* ads = world().system<engine::AdNetwork>();
    // Checked before the click, so without a configured network the call does nothing at all, not
    // even a sound.
    if (!ads || !ads->configured()) return;
    PlaySound_click_button();
    store().set_int(keys::startgdpr, 0);
    if (auto* o = MenuGDPRTextGDPR.get()) o->set_active(true);
    if (auto* o = MenuGDPRTextYes.get()) o->set_active(false);
    if (auto* o = MenuGDPRTextNo.get()) o->set_active(false);
    // Show_menu_gdpr is not touched here, so an earlier answer stays marked while the question is
    // shown again, and closing the dialog keeps it.
    show_consent_answer();
    // Activated last, so the dialog appears with its texts already set.
    if (auto* o = MenuGDPR.get()) o->set_active(true);
}

void MenuButtonEvents::inspect(engine::Inspector& in) {
    // These are the menu's working copies, which can differ from the store until they are read
    // again.
    in.field("ShowBanners", ShowBanners);
    in.field("ScreenRender", ScreenRender);
    in.field("ControlTank", ControlTank);
    in.field("Light_Turn_Random", Light_Turn_Random);
    in.field("LOCATION_2", LOCATION_2);
    in.field("LOCATION_3", LOCATION_3);
    in.field("GDPR_GET", GDPR_GET);
    in.field("GDPR_GET_BOOL", GDPR_GET_BOOL);
    in.field("GetPrivacyPolicynewGame", GetPrivacyPolicynewGame);
    in.field("AutoFireGet", AutoFireGet);
}

}  // namespace treadfire
