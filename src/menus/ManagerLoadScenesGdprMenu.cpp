// SPDX-License-Identifier: MIT
#include "menus/ManagerLoadScenesGdprMenu.hpp"

#include "engine/ads/AdNetwork.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/MenuTexts.hpp"
#include "menus/PolicyReader.hpp"

namespace treadfire {

namespace {
// Runs the consent and privacy screen that precedes the menu. on_create() reads the stored flags,
// decides which panels show and leaves at once when nothing remains to be asked. Otherwise the
// button methods record the player's answers, and CloseGDPR() or an accepted policy leads to the
// scene "menu". The flags live both in members and in the preferences, and the methods that change
// an answer update both before the buttons are redrawn.
void set_active(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* obj = o.get()) obj->set_active(on);
}
}  // namespace

void ManagerLoadScenesGdprMenu::on_create() {
    auto& s = prefs();
    // The member's present value is the fallback, so an absent key leaves the default language in
    // place.
    Perevod_numers = s.get_int(keys::Perevods, Perevod_numers);
    GetTextPEREVOD();
    newgame1 = s.get_int(keys::New_Game1, newgame1);
    // First run: the question is marked as open and New_Game1 is set so that later starts skip
    // this block. It must come before Show_menu_gdpr is read below.
    if (newgame1 == 0) {
        s.set_int(keys::GDPR_SDK, 0);
        s.set_int(keys::Show_menu_gdpr, 1);
        newgame1 = 1;
        s.set_int(keys::New_Game1, 1);
    }
    // Only an acceptance (0) hides the privacy panel; until then it shows.
    GetPrivacyPolicynewGame = s.get_int(keys::PPmenuStartNewGame, GetPrivacyPolicynewGame);
    if (auto* p = PrivacyPolicyMenu.get())
        p->game_object().set_active(GetPrivacyPolicynewGame != 0);
    Show_menu_gdpr = s.get_int(keys::Show_menu_gdpr, Show_menu_gdpr);
    set_active(ConsentCard, asks_consent());
    // GetTextPEREVOD() may already have drawn the answer, but before Show_menu_gdpr was read, so
    // it is drawn again from the stored flag.
    show_answer();
    if (skips_screen()) go_to_menu();
}

void ManagerLoadScenesGdprMenu::show_answer() {
    // A GDPR_SDK of 0 can mean a refusal or no answer yet. Show_menu_gdpr tells them apart: the
    // stored value counts only once the question is closed.
    const int answer =
        Show_menu_gdpr == 0 ? prefs().get_int(keys::GDPR_SDK, 0) : ConsentAnswer::unanswered;
    consentAnswer.show(answer, engine::languages().shown(Perevod_numers));
}

void ManagerLoadScenesGdprMenu::on_start() {
    if (skips_screen()) go_to_menu();
}

// The screen stays while there is a question to answer or a policy to accept.
bool ManagerLoadScenesGdprMenu::skips_screen() const {
    // Without a configured network, an accepted policy (0) is enough to skip. With one,
    // Show_menu_gdpr must be 0 as well.
    return (Show_menu_gdpr == 0 || !asks_consent()) && GetPrivacyPolicynewGame == 0;
}

bool ManagerLoadScenesGdprMenu::asks_consent() const {
    auto* ads = world().system<engine::AdNetwork>();
    return ads && ads->configured();
}

// The start hook asks again in the creation hook's frame; one load is enough.
void ManagerLoadScenesGdprMenu::go_to_menu() {
    // The overlay is made opaque at once, without its clip, because the load is requested in the
    // same call.
    if (auto* l = LoadingPanel.get()) {
        l->game_object().set_active(true);
        l->alpha = 1.0f;
    }
    if (menu_requested_) return;
    menu_requested_ = true;
    world().load_scene("menu");
}

// Records a yes and swaps the question for its reply. The screen stays open until CloseGDPR(), so
// the player can read it.
void ManagerLoadScenesGdprMenu::YesGDPR() {
    auto& s = prefs();
    GDPR_GET = 1;
    s.set_int(keys::GDPR_SDK, 1);
    set_active(MenuGDPRTextGDPR, false);
    set_active(MenuGDPRTextYes, true);
    set_active(MenuGDPRTextNo, false);
    Show_menu_gdpr = 0;
    s.set_int(keys::Show_menu_gdpr, 0);
    s.save();
    // Must follow the writes above, as it reads both Show_menu_gdpr and the stored GDPR_SDK.
    show_answer();
}

// Mirrors YesGDPR() with 0 as the answer; the question is closed here too, so a refusal is not
// asked about again at the next start.
void ManagerLoadScenesGdprMenu::NoGDPR() {
    auto& s = prefs();
    GDPR_GET = 0;
    s.set_int(keys::GDPR_SDK, 0);
    set_active(MenuGDPRTextGDPR, false);
    set_active(MenuGDPRTextYes, false);
    set_active(MenuGDPRTextNo, true);
    Show_menu_gdpr = 0;
    s.set_int(keys::Show_menu_gdpr, 0);
    s.save();
    show_answer();
}

void ManagerLoadScenesGdprMenu::CloseGDPR() {
    start_sequence("CloseMenuLoadMenu", CloseMenuLoadMenu());
}

engine::Sequence ManagerLoadScenesGdprMenu::CloseMenuLoadMenu() {
    co_await engine::wait_seconds(0.0);
    // Hidden before the wait, so these buttons cannot be pressed while the overlay is showing.
    set_active(buutonCloseMenu, false);
    set_active(buutonCloseMenu2, false);
    if (auto* l = LoadingPanel.get()) {
        l->game_object().set_active(true);
        if (auto* anim = l->game_object().get_component<engine::Animation>())
            anim->play("Show_Panel");
    }
    // Leaves the overlay's clip time to play before the scene is replaced.
    co_await engine::wait_seconds(close_wait);
    world().load_scene("menu");
}

// Stores the acceptance as 0 and hides the panel. With a configured ad network the screen then
// stays for the consent question, whose way out is CloseGDPR().
void ManagerLoadScenesGdprMenu::YesPrivacyPolicy() {
    auto& s = prefs();
    GetPrivacyPolicynewGame = 0;
    s.set_int(keys::PPmenuStartNewGame, 0);
    s.save();
    GetPrivacyPolicynewGame = s.get_int(keys::PPmenuStartNewGame, GetPrivacyPolicynewGame);
    if (auto* p = PrivacyPolicyMenu.get()) {
        if (GetPrivacyPolicynewGame == 1) p->game_object().set_active(true);
        if (GetPrivacyPolicynewGame == 0) p->game_object().set_active(false);
    }
    // With no question to answer, the accepted policy was all the screen had.
    if (!asks_consent() && GetPrivacyPolicynewGame == 0) CloseGDPR();
}

void ManagerLoadScenesGdprMenu::PRIVACE_POLICY() {
    if (auto* reader = PolicyPanel.get()) reader->open(Perevod_numers);
}

// Asks the question again; the stored answer stands until the player gives
// a new one, and an unanswered question is asked again at the next start.
void ManagerLoadScenesGdprMenu::ResetGdpr() {
    auto& s = prefs();
    s.set_int(keys::startgdpr, 0);
    Show_menu_gdpr = 1;
    s.set_int(keys::Show_menu_gdpr, 1);
    s.save();
    set_active(MenuGDPRTextGDPR, true);
    set_active(MenuGDPRTextYes, false);
    set_active(MenuGDPRTextNo, false);
    // With Show_menu_gdpr at 1 the buttons show no answer, although GDPR_SDK still holds the
    // earlier one.
    show_answer();
}

// The same choice as the menu's language button, kept for the menu and
// the next start.
void ManagerLoadScenesGdprMenu::ChangePerevodGDPR() {
    Perevod_numers = engine::languages().next(Perevod_numers);
    GetTextPEREVOD();
    game_settings().PEREVOD = Perevod_numers;
    auto& s = prefs();
    s.set_int(keys::PEREVOD_TEXT, Perevod_numers);
    s.save();
}

void ManagerLoadScenesGdprMenu::GetTextPEREVOD() {
    // Texts use the language that shown() returns, while Perevod_numers keeps the number chosen.
    const int lang = engine::languages().shown(Perevod_numers);
    if (!engine::languages().has(lang)) return;  // no language files at all
    if (auto* img = RusEngLaungage.get();
        img && static_cast<std::size_t>(lang) < SpRusEngEtc.size())
        img->sprite = SpRusEngEtc[static_cast<std::size_t>(lang)];
    for (std::size_t i = 0; i < Text_GDPR.size() && i < MenuTexts::consent_count; ++i) {
        auto* t = Text_GDPR[i].get();
        if (!t) continue;
        // Element 1 holds the ad network's name instead of a translated text; without a network it
        // is left as it was.
        if (i == 1) {
            if (auto* ads = world().system<engine::AdNetwork>()) {
                std::string name = ads->network_name();
                for (char& c : name)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                t->text = name;
            }
        } else if (const char* words = MenuTexts::consent(static_cast<int>(i), lang)) {
            t->text = words;
        }
    }
    for (std::size_t i = 0; i < Text_GDPR_Blocks.size(); ++i)
        if (auto* t = Text_GDPR_Blocks[i].get())
            if (const char* words = MenuTexts::consent_block(static_cast<int>(i), lang))
                t->text = words;
    if (auto* t = LoadingText.get())
        if (const char* words = engine::languages().text("common.loading", lang)) t->text = words;
    // The answer buttons are drawn for a given language too, so they are redrawn with the rest.
    show_answer();
}

void ManagerLoadScenesGdprMenu::inspect(engine::Inspector& in) {
    in.field("Show_menu_gdpr", Show_menu_gdpr);
    in.field("GDPR_GET", GDPR_GET);
    in.field("newgame1", newgame1);
    in.field("Perevod_numers", Perevod_numers);
    in.field("GetPrivacyPolicynewGame", GetPrivacyPolicynewGame);
}

}  // namespace treadfire
