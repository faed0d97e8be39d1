// SPDX-License-Identifier: MIT
#include "screens/HowToPlayPanel.hpp"

#include <string>

#include "art/Art.hpp"
#include "art/BonusArt.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/GameSettings.hpp"
#include "menus/HowToPlayPage.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;
using namespace style;

namespace {

constexpr vec2 kCardSize{1220, 680};
const vec4 kCellColour{0.86f, 0.9f, 0.96f, 1.0f};

}  // namespace

void build_how_to_play_panel(GameObject& canvas, MenuButtonEvents& menu) {
    GameObject* card_object = nullptr;
    engine::PanelGroup& group = page_panel(canvas, "howToPlayPanel", kCardSize, card_object);
    GameObject& card = *card_object;

    // On the canvas, which stays active: it names the main screen's button too.
    auto& page = canvas.add_component<HowToPlayPage>();
    const Ref<HowToPlayPage> ref(page);
    page.menu = &menu;
    page.mainPanel = menu.mainPanel;
    page.howToPlayPanel = &group;

    page.titleText = &caption(card, "Title", RectPlacement::at({0.5f, 1.0f}, {0, -48}, {1000, 70}),
                              48.0f, kTitle, engine::TextAlign::MiddleCenter);
    // The controls: one row per action, one column per device.
    const float columns[HowToPlayPage::column_count] = {240, 550, 860};
    const float widths[HowToPlayPage::column_count] = {300, 300, 320};
    for (int c = 0; c < HowToPlayPage::column_count; ++c)
        page.headers[c] = &caption(card, "Header" + std::to_string(c),
                                   top_left({columns[c], -100}, {widths[c], 36}), 22.0f, kTitle);
    for (int i = 0; i < HowToPlayPage::action_count; ++i) {
        const float y = -140.0f - 42.0f * static_cast<float>(i);
        page.actionTexts[i] = &caption(card, "Action" + std::to_string(i),
                                       top_left({50, y}, {190, 38}), 24.0f, kPrimary);
        for (int c = 0; c < HowToPlayPage::column_count; ++c)
            page.cells[i][c] =
                &caption(card, "Cell" + std::to_string(i) + std::to_string(c),
                         top_left({columns[c], y}, {widths[c], 38}), 22.0f, kCellColour);
    }
    // The bonuses with an effect, two columns, each beside its icon.
    page.bonusTitle = &caption(card, "BonusTitle", top_left({50, -320}, {600, 40}), 28.0f, kTitle);
    for (std::size_t i = 0; i < HowToPlayPage::bonus_kinds.size(); ++i) {
        const float x = i % 2 == 0 ? 50.0f : 630.0f;
        const float y = -368.0f - 52.0f * static_cast<float>(i / 2);
        const std::string n = std::to_string(i);
        engine::Image& icon = engine::ui::make_image(
            card, "BonusIcon" + n, top_left({x, y}, {44, 44}), vec4(1.0f),
            art::bonus_icon(HowToPlayPage::bonus_kinds[i], game_settings().safe_colours));
        icon.raycast_target = false;
        page.bonusTexts[i] =
            &caption(card, "BonusText" + n, top_left({x + 56, y}, {500, 44}), 22.0f, kCellColour);
    }
    page.collectText =
        &caption(card, "CollectText", top_left({630, -524}, {556, 44}), 20.0f, kCellColour);
    engine::Button& back = sprite_button(card, "BACK_HOW_TO_PLAY", top_left({460, -600}, {300, 60}),
                                         "", kPrimary, 30.0f);
    on_click(back, ref, [](HowToPlayPage& p) { p.BACK_HOW_TO_PLAY(); });
    page.backText = &label_of(back);
    back.cancel = true;  // Escape and the pad's B leave the page

    // The way in: a button in the main screen's top-left corner, across from
    // the language button.
    if (engine::PanelGroup* main = menu.mainPanel.get()) {
        engine::Button& open = sprite_button(
            main->game_object(), "OPEN_HOW_TO_PLAY",
            RectPlacement::at({0, 1}, {30, -30}, {320, 90}, {0, 1}), "", kSecondary, 28.0f);
        on_click(open, ref, [](HowToPlayPage& p) { p.OPEN_HOW_TO_PLAY(); });
        page.openText = &label_of(open);
    }
    group.game_object().set_active(false);
}

}  // namespace treadfire::content
