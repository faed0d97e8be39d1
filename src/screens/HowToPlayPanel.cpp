// SPDX-License-Identifier: MIT
#include "screens/HowToPlayPanel.hpp"

#include <string>

#include "art/Art.hpp"
#include "art/BonusArt.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/GameSettings.hpp"
#include "menus/HowToPlayPage.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/Reflow.hpp"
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

// Builds the how-to-play page, hidden, on the menu's canvas and lays its card out again for the
// room available. The builder creates the texts, icons and buttons and hands the texts to a
// HowToPlayPage, which the button clicks call. The layout function, registered with the canvas's
// reflow, finds the same elements by name, so a name changed in one place must change in the
// other. The wide positions are also written in both places and must agree.
constexpr vec2 kCardSize{1220, 680};
const vec4 kCellColour{0.86f, 0.9f, 0.96f, 1.0f};
// The controls table's device columns and the bonus list's, as built.
constexpr float kColumns[HowToPlayPage::column_count] = {240, 550, 860};
// Read with kColumns: the columns span 240 to 540, 550 to 850 and 860 to 1180, which leaves 40
// units at the card's right side.
constexpr float kWidths[HowToPlayPage::column_count] = {300, 300, 320};
constexpr float kBonusX[2] = {50, 630};

// As built where the screen is wide enough. Narrower, the table's columns
// share the card's width with room for two lines a cell, and the bonuses
// take one column.
void layout_how_to_play(GameObject& card, vec2 room) {
    constexpr float kInset = 24.0f, kGap = 8.0f, kActions = 130.0f;
    // Only the width decides; the height of the room is not looked at. The built card must fit
    // with a scroll margin on both sides.
    const bool wide = room.x >= kCardSize.x + 2 * engine::RectTransform::scroll_margin;
    const float width = wide ? kCardSize.x : room.x - 2 * engine::RectTransform::scroll_margin;
    // What remains after both insets, the action column and one gap before each device column is
    // shared equally. A width of 700 gives (700 - 48 - 130 - 24) / 3 = 166, with columns at 162,
    // 336 and 510, the last ending at 676, one inset from the side.
    const float cell = (width - 2 * kInset - kActions - kGap * HowToPlayPage::column_count) /
                       HowToPlayPage::column_count;
    auto column = [&](int c) {
        return wide ? kColumns[c] : kInset + kActions + kGap + c * (cell + kGap);
    };
    const float cell_w[3] = {wide ? kWidths[0] : cell, wide ? kWidths[1] : cell,
                             wide ? kWidths[2] : cell};
    // The title is anchored at the card's top centre, unlike the top-left elements below, so x = 0
    // keeps it centred at any width.
    set_rect(card, "Title", {0, -48}, {wide ? 1000.0f : width - 2 * kInset, 70});
    for (int c = 0; c < HowToPlayPage::column_count; ++c)
        set_rect(card, "Header" + std::to_string(c), {column(c), -100},
                 {cell_w[c], wide ? 36.0f : 50.0f});
    // y runs negative downwards. Narrow headers are 50 high instead of 36 and end at -150, so the
    // rows must start lower; the pitch leaves 6 units between rows 60 high.
    const float row0 = wide ? -140.0f : -156.0f, pitch = wide ? 42.0f : 66.0f;
    const float row_h = wide ? 38.0f : 60.0f;
    for (int i = 0; i < HowToPlayPage::action_count; ++i) {
        const float y = row0 - pitch * static_cast<float>(i);
        set_rect(card, "Action" + std::to_string(i), {wide ? 50.0f : kInset, y},
                 {wide ? 190.0f : kActions, row_h});
        for (int c = 0; c < HowToPlayPage::column_count; ++c)
            set_rect(card, "Cell" + std::to_string(i) + std::to_string(c), {column(c), y},
                     {cell_w[c], row_h});
    }
    // The narrow table's length depends on the number of actions, so the bonuses start from its
    // end: four rows would give -156 - 264 - 8 = -428. The wide value is fixed and does not move
    // if actions are added.
    float y = wide ? -320.0f : row0 - pitch * HowToPlayPage::action_count - 8.0f;
    set_rect(card, "BonusTitle", {wide ? 50.0f : kInset, y},
             {wide ? 600.0f : width - 2 * kInset, 40});
    // From here y is the top of the first bonus row, -368 when wide, matching the builder.
    y -= 48.0f;
    const std::size_t bonuses = HowToPlayPage::bonus_kinds.size();
    for (std::size_t i = 0; i < bonuses; ++i) {
        const float x = wide ? kBonusX[i % 2] : kInset;
        // The wide branch divides as integers before converting, so bonuses 0 and 1 share a row
        // and 2 and 3 the next. The narrow one gives each bonus its own row.
        const float by = wide ? y - 52.0f * static_cast<float>(i / 2) : y - 52.0f * i;
        const std::string n = std::to_string(i);
        set_rect(card, "BonusIcon" + n, {x, by}, {44, 44});
        set_rect(card, "BonusText" + n, {x + 56, by},
                 {wide ? 500.0f : width - 2 * kInset - 56, 44});
    }
    auto* rt = card.get_component<engine::RectTransform>();
    if (wide) {
        set_rect(card, "CollectText", {630, -524}, {556, 44});
        set_rect(card, "BACK_HOW_TO_PLAY", {460, -600}, {300, 60});
        // Set again because an earlier narrow layout may have changed the card's size.
        rt->size_delta = kCardSize;
        return;
    }
    // Steps past all the bonus rows at once, as the loop left y at the first one.
    y -= 52.0f * static_cast<float>(bonuses);
    set_rect(card, "CollectText", {kInset, y}, {width - 2 * kInset, 60});
    y -= 60.0f + 16.0f;
    set_rect(card, "BACK_HOW_TO_PLAY", {(width - 300.0f) * 0.5f, y}, {300, 60});
    // y is now the top of the back button and negative, so the height is its distance down plus
    // the button's 60 and an inset: y = -700 gives 784.
    rt->size_delta = {width, -y + 60.0f + kInset};
}

}  // namespace

void build_how_to_play_panel(GameObject& canvas, MenuButtonEvents& menu) {
    GameObject* card_object = nullptr;
    engine::PanelGroup& group = page_panel(canvas, "howToPlayPanel", kCardSize, card_object);
    GameObject& card = *card_object;

    // On the canvas, which stays active: it names the main screen's button too.
    auto& page = canvas.add_component<HowToPlayPage>();
    const Ref<HowToPlayPage> ref(page);
    page.menu = &menu;
    // Copied once, so the menu's main panel must be set before this function runs.
    page.mainPanel = menu.mainPanel;
    page.howToPlayPanel = &group;

    page.titleText = &caption(card, "Title", RectPlacement::at({0.5f, 1.0f}, {0, -48}, {1000, 70}),
                              48.0f, kTitle, engine::TextAlign::MiddleCenter);
    // The controls: one row per action, one column per device.
    for (int c = 0; c < HowToPlayPage::column_count; ++c)
        page.headers[c] = &caption(card, "Header" + std::to_string(c),
                                   top_left({kColumns[c], -100}, {kWidths[c], 36}), 22.0f, kTitle);
    for (int i = 0; i < HowToPlayPage::action_count; ++i) {
        const float y = -140.0f - 42.0f * static_cast<float>(i);
        page.actionTexts[i] = &caption(card, "Action" + std::to_string(i),
                                       top_left({50, y}, {190, 38}), 24.0f, kPrimary);
        for (int c = 0; c < HowToPlayPage::column_count; ++c)
            page.cells[i][c] =
                &caption(card, "Cell" + std::to_string(i) + std::to_string(c),
                         top_left({kColumns[c], y}, {kWidths[c], 38}), 22.0f, kCellColour);
    }
    // The bonuses with an effect, two columns, each beside its icon.
    page.bonusTitle = &caption(card, "BonusTitle", top_left({50, -320}, {600, 40}), 28.0f, kTitle);
    for (std::size_t i = 0; i < HowToPlayPage::bonus_kinds.size(); ++i) {
        const float x = kBonusX[i % 2];
        // Same integer pairing as in the wide layout; keep the two formulas alike.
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
        // Without a main panel no opening button is made and openText is left as it was.
        engine::Button& open = sprite_button(
            main->game_object(), "OPEN_HOW_TO_PLAY",
            RectPlacement::at({0, 1}, {30, -30}, {320, 90}, {0, 1}), "", kSecondary, 28.0f);
        on_click(open, ref, [](HowToPlayPage& p) { p.OPEN_HOW_TO_PLAY(); });
        page.openText = &label_of(open);
    }
    // Holds a Ref and checks it at each call, so a layout pass that finds the card gone does
    // nothing.
    reflow_of(canvas).add([card = Ref<GameObject>(card)](vec2 room) {
        if (GameObject* c = card.get()) layout_how_to_play(*c, room);
    });
    // Hides the panel's group only; the page component is on the canvas and can still answer the
    // opening button.
    group.game_object().set_active(false);
}

}  // namespace treadfire::content
