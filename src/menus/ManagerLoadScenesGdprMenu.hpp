// SPDX-License-Identifier: MIT
#pragma once
// The first scene, "GDPR": asks for consent to personalised ads on the
// first run (and after a progress reset), records the answer, shows the
// privacy-policy panel until it is accepted, then loads the scene "menu".
// The answer reaches the ad network when the menu starts it. Without a
// configured ad network there is nothing to consent to: the question is
// hidden and accepting the policy goes on to the menu.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/render/Texture.hpp"
#include "menus/ConsentAnswer.hpp"

namespace engine {
class Image;
class PanelGroup;
class Text;
}  // namespace engine

namespace treadfire {

class PolicyReader;

class ManagerLoadScenesGdprMenu : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    int Show_menu_gdpr = 1;  // "Show_menu_gdpr" as read
    ObjectRef MenuGDPRTextGDPR, MenuGDPRTextYes, MenuGDPRTextNo;
    int GDPR_GET = 0;                              // the answer on this visit: 1 yes, 0 no
    int newgame1 = 0;                              // "New_Game1" as read
    engine::Ref<engine::PanelGroup> LoadingPanel;  // carries the clip "Show_Panel"
    engine::Ref<engine::Text> LoadingText;
    ObjectRef buutonCloseMenu, buutonCloseMenu2;
    // 8 elements: 0 .. 4 the screen's own, 5 .. 7 the privacy panel's
    std::vector<engine::Ref<engine::Text>> Text_GDPR;
    // The question and the replies after a yes and a no, in the language shown.
    std::vector<engine::Ref<engine::Text>> Text_GDPR_Blocks;
    int Perevod_numers = 0;  // this screen's language: 0 English, 1 Russian ...
    engine::Ref<engine::Image> RusEngLaungage;
    std::vector<engine::TexturePtr> SpRusEngEtc;  // 0 English, 1 Russian
    int GetPrivacyPolicynewGame = 1;              // "PPmenuStartNewGame" as read
    engine::Ref<engine::PanelGroup> PrivacyPolicyMenu;
    ObjectRef ConsentCard;  // the question with its answers, shown only with an ad network
    engine::Ref<PolicyReader> PolicyPanel;  // the policy itself, opened by PRIVACE_POLICY
    ConsentAnswer consentAnswer;            // yes and no, showing the answer given

    static constexpr double close_wait = 1.0;  // scaled seconds the loading overlay shows

    void on_create() override;
    void on_start() override;
    void inspect(engine::Inspector& in) override;

    void YesGDPR();
    void NoGDPR();
    void CloseGDPR();
    void YesPrivacyPolicy();
    void PRIVACE_POLICY();
    void ResetGdpr();
    void ChangePerevodGDPR();
    void GetTextPEREVOD();

private:
    engine::Sequence CloseMenuLoadMenu();
    bool skips_screen() const;
    bool asks_consent() const;
    void go_to_menu();
    // The stored answer on the buttons once this screen has one.
    void show_answer();
    bool menu_requested_ = false;
};

}  // namespace treadfire
