// SPDX-License-Identifier: MIT
#include "screens/GdprScene.hpp"
#include "screens/CardFit.hpp"
#include "screens/Reflow.hpp"

#include <string>

#include "art/Art.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/PrefKeys.hpp"
#include "menus/ManagerLoadScenesGdprMenu.hpp"
#include "menus/MenuTexts.hpp"
#include "menus/PolicyReader.hpp"
#include "screens/PolicyPanel.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;

namespace {

using namespace style;

const vec4 kBody{0.85f, 0.88f, 0.92f, 1.0f};

using Manager = ManagerLoadScenesGdprMenu;

template <class F>
Button& button(GameObject& parent, std::string name, const RectPlacement& place, std::string label,
               vec4 color, Ref<Manager> target, F call, float font = 34.0f) {
    Button& b = sprite_button(parent, std::move(name), place, std::move(label), color, font);
    on_click(b, target, call);
    return b;
}

Text& body(GameObject& parent, std::string name, const RectPlacement& place, std::string words,
           float size = 26.0f) {
    return engine::ui::make_text(parent, std::move(name), place, std::move(words), size,
                                 engine::TextAlign::MiddleCenter, kBody);
}

// The question with its three answer texts, yes and no, the policy and
// close buttons, and a second close button in the screen's corner.
void consent_card(GameObject& canvas, Manager& m, Ref<Manager> ref) {
    Image& card = style::card(canvas, "MenuGDPR", centred({0, 0}, {1100, 640}), kConsentCard);
    GameObject& c = card.game_object();
    m.ConsentCard = &c;
    m.Text_GDPR[1] =
        &engine::ui::make_text(c, "NetworkName", RectPlacement::at({0.5f, 1}, {0, -55}, {900, 70}),
                               "", 46.0f, engine::TextAlign::MiddleCenter, kTitle);
    // Each answer is one object with its text in the language shown.
    const char* names[3] = {"MenuGDPRTextGDPR", "MenuGDPRTextYes", "MenuGDPRTextNo"};
    for (int i = 0; i < 3; ++i) {
        GameObject& holder =
            engine::ui::make_rect(c, names[i], centred({0, 80}, {960, 200})).game_object();
        m.Text_GDPR_Blocks.push_back(&body(holder, "Text", RectPlacement::fill(), ""));
        if (i == 0) m.MenuGDPRTextGDPR = &holder;
        if (i == 1) m.MenuGDPRTextYes = &holder;
        if (i == 2) m.MenuGDPRTextNo = &holder;
        if (i > 0) holder.set_active(false);
    }
    // Neither answer is lit until one is given.
    auto& yes = button(
        c, "YesGDPR", centred({-170, -80}, {300, 96}), "", kSecondary, ref,
        [](Manager& g) { g.YesGDPR(); }, 40.0f);
    m.Text_GDPR[2] = &label_of(yes);
    auto& no = button(
        c, "NoGDPR", centred({170, -80}, {300, 96}), "", kSecondary, ref,
        [](Manager& g) { g.NoGDPR(); }, 40.0f);
    m.Text_GDPR[3] = &label_of(no);
    m.consentAnswer = {yes.game_object().get_component<Image>(),
                       no.game_object().get_component<Image>(),
                       &label_of(yes),
                       &label_of(no),
                       kPrimary,
                       kSecondary};
    auto& policy = button(
        c, "PRIVACE_POLICY", centred({-250, -230}, {460, 80}), "", kSecondary, ref,
        [](Manager& g) { g.PRIVACE_POLICY(); }, 24.0f);
    m.Text_GDPR[0] = &label_of(policy);
    auto& close = button(
        c, "CloseGDPR", centred({250, -230}, {460, 80}), "OK  >", kPrimary, ref,
        [](Manager& g) { g.CloseGDPR(); }, 34.0f);
    m.buutonCloseMenu = &close.game_object();
    close.focus_first = true;
    auto& close2 = button(
        canvas, "CloseGDPR2", RectPlacement::at({1, 1}, {-24, -24}, {96, 96}, {1, 1}), "X",
        kSecondary, ref, [](Manager& g) { g.CloseGDPR(); }, 40.0f);
    m.buutonCloseMenu2 = &close2.game_object();
    close2.cancel = true;
}

// The privacy panel covers the screen until the policy is accepted; the
// policy can be read from it.
void privacy_panel(GameObject& canvas, Manager& m, Ref<Manager> ref) {
    engine::PanelGroup& pp =
        engine::ui::make_panel(canvas, "PrivacyPolicyMenu", RectPlacement::fill(), kVeil);
    Image& ppcard =
        style::card(pp.game_object(), "Card", centred({0, 0}, {900, 420}), kConsentCard);
    m.Text_GDPR[5] =
        &body(ppcard.game_object(), "PolicyText", centred({0, 60}, {820, 200}), "", 30.0f);
    auto& read = button(
        ppcard.game_object(), "PRIVACE_POLICY", centred({-205, -120}, {390, 96}), "", kSecondary,
        ref, [](Manager& g) { g.PRIVACE_POLICY(); }, 26.0f);
    m.Text_GDPR[7] = &label_of(read);
    auto& accept = button(
        ppcard.game_object(), "YesPrivacyPolicy", centred({205, -120}, {390, 96}), "", kPrimary,
        ref, [](Manager& g) { g.YesPrivacyPolicy(); }, 40.0f);
    m.Text_GDPR[6] = &label_of(accept);
    accept.focus_first = true;
    m.PrivacyPolicyMenu = &pp;
}

// The language button stays over the privacy panel, so the policy prompt
// can be read in either language before accepting.
void language_button(GameObject& canvas, Manager& m, Ref<Manager> ref) {
    auto& lang = button(
        canvas, "ChangePerevodGDPR", RectPlacement::at({0, 1}, {24, -24}, {200, 80}, {0, 1}), "",
        kSecondary, ref, [](Manager& g) { g.ChangePerevodGDPR(); }, 26.0f);
    m.Text_GDPR[4] = &label_of(lang);
    m.RusEngLaungage = lang.game_object().get_component<Image>();
    m.SpRusEngEtc = {art::sprite(art::Sprite::Button), art::sprite(art::Sprite::Button)};
}

void loading_overlay(GameObject& canvas, Manager& m) {
    engine::PanelGroup& loading =
        engine::ui::make_panel(canvas, "LoadingPanel", RectPlacement::fill(), kBack);
    auto& anim = loading.game_object().add_component<engine::Animation>();
    anim.add_clip(engine::StandardClips::show_loading_overlay());
    // The language's own word arrives with the rest of the screen's texts.
    m.LoadingText =
        &engine::ui::make_text(loading.game_object(), "LoadingText", centred({0, 0}, {800, 100}),
                               "", 56.0f, engine::TextAlign::MiddleCenter, kTitle);
    loading.game_object().set_active(false);
    m.LoadingPanel = &loading;
}

}  // namespace

void build_gdpr_scene(engine::World& w) {
    backdrop_camera(w);
    GameObject& root = w.create("ManagerLoadScenesGdprMenu");
    // Fields are set before the canvas is built so the creation hook, which
    // runs when the tree goes live, sees them all.
    auto& m = root.add_component<Manager>();
    Ref<Manager> ref(m);
    m.Text_GDPR.assign(MenuTexts::consent_count, {});
    // Until "Perevods" says otherwise the screen speaks the menu's language.
    m.Perevod_numers = w.prefs().get_int(keys::PEREVOD_TEXT, 0);
    // Not accepted until the stored policy state says so.
    m.GetPrivacyPolicynewGame = 1;

    GameObject& canvas = engine::ui::make_canvas(w, "GdprCanvas", &root).game_object();
    Image& bg = engine::ui::make_image(canvas, "Background", RectPlacement::fill(), kBack);
    bg.raycast_target = false;
    consent_card(canvas, m, ref);
    privacy_panel(canvas, m, ref);
    language_button(canvas, m, ref);
    // On a narrow screen the corner buttons join the card that shows.
    GameObject* consent = m.ConsentCard.get();
    GameObject* prompt =
        m.PrivacyPolicyMenu ? m.PrivacyPolicyMenu.get()->game_object().find_child("Card") : nullptr;
    GameObject* lang = canvas.find_child("ChangePerevodGDPR");
    Reflow& reflow = reflow_of(canvas);
    if (consent && prompt) {
        // Both note where the buttons sit before either moves them.
        CardFit question(*consent), policy(*prompt);
        // Over the empty top corners of the wide cards, as they always sat.
        constexpr float kOverCorner = 150.0f;
        question.dock({lang, canvas.find_child("CloseGDPR2")}, kOverCorner);
        policy.dock({lang}, kOverCorner);
        reflow.add(question);
        reflow.add(policy);
        reflow.watch(m.PrivacyPolicyMenu.get()->game_object());
    }
    m.PolicyPanel = &build_policy_panel(canvas);
    loading_overlay(canvas, m);
}

void register_gdpr_scene() {
    engine::SceneTable::register_global("GDPR", [](engine::World& w) { build_gdpr_scene(w); });
}

}  // namespace treadfire::content
