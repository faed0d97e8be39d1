// SPDX-License-Identifier: MIT
#include "screens/AccessPanel.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menus/AccessPage.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/CardFit.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::Ref;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;
using namespace style;

// Builds the page, ties it to an AccessPage on the canvas and adds two buttons for it on other
// cards. The component gets its panels first, then the texts it has to fill, since the buttons are
// made with empty labels; clicks reach it through a Ref. The options and locations cards are
// looked up by object name, and where one is absent its button is left out while the page is still
// built.
void build_access_panel(GameObject& canvas, MenuButtonEvents& menu) {
    GameObject* card_object = nullptr;
    engine::PanelGroup& group = page_panel(canvas, "accessPanel", {1220, 680}, card_object);
    GameObject& card = *card_object;

    // On the canvas, which stays active: it words the buttons outside the page too.
    auto& page = canvas.add_component<AccessPage>();
    const Ref<AccessPage> ref(page);
    page.menu = &menu;
    page.optionsPanel = menu.optionsPanel;
    page.accessPanel = &group;

    page.titleText = &caption(card, "Title", RectPlacement::at({0.5f, 1.0f}, {0, -48}, {1000, 70}),
                              48.0f, kTitle, engine::TextAlign::MiddleCenter);
    // The order here is the row index, which also picks the caption and value slots and is what
    // NEXT_CHOICE receives.
    static const char* const names[AccessPage::kRows] = {"DIFFICULTY_BUTTON", "SAFE_COLOURS_BUTTON",
                                                         "CAMERA_SHAKE_BUTTON",
                                                         "SOFT_FLASHES_BUTTON", "FIRE_MODE_BUTTON"};
    for (int r = 0; r < AccessPage::kRows; ++r) {
        // Rows are 56 high and 68 apart: row 1 starts at -180 and row 4 at -384, ending at -440,
        // just above the note at -460.
        const float y = -112.0f - 68.0f * static_cast<float>(r);
        const std::string name = names[r];
        page.captionTexts[static_cast<std::size_t>(r)] =
            &caption(card, name + "Caption", top_left({80, y}, {500, 56}), 26.0f, vec4(1.0f));
        engine::Button& step =
            sprite_button(card, name, top_left({600, y}, {540, 56}), "", kSecondary, 24.0f);
        // r is captured by value, as each click needs the number its row had in the loop.
        on_click(step, ref, [r](AccessPage& p) { p.NEXT_CHOICE(r); });
        page.valueTexts[static_cast<std::size_t>(r)] = &label_of(step);
        step.focus_first = r == 0;
    }
    page.noteText = &caption(card, "DifficultyNote", top_left({80, -460}, {1060, 64}), 22.0f,
                             vec4(0.85f, 0.88f, 0.95f, 1.0f), engine::TextAlign::MiddleCenter);
    engine::Button& back =
        sprite_button(card, "BACK_ACCESS", top_left({450, -590}, {320, 60}), "", kPrimary, 30.0f);
    on_click(back, ref, [](AccessPage& p) { p.BACK_ACCESS(); });
    page.backText = &label_of(back);
    back.cancel = true;  // Escape and the pad's B leave the page
    // Must follow the last element of the card: CardFit records the children when it is
    // constructed, so one added later would not be laid out.
    reflow_of(canvas).add(CardFit(card));

    // The way in: the fourth row of the options' controls section, under
    // the keys and pad buttons.
    if (engine::PanelGroup* options = menu.optionsPanel.get())
        if (GameObject* options_card = options->game_object().find_child("Card"))
            if (GameObject* section = options_card->find_child("ControlsBlock"))
                if (GameObject* above = section->find_child("OPEN_BINDINGS")) {
                    // The controls section's last row, a row step below the keys page's.
                    auto* row = above->get_component<engine::RectTransform>();
                    // Only the position and size are copied, so this lands below OPEN_BINDINGS as
                    // long as that button is placed from the top left too.
                    const vec2 pos = row->anchored_position - vec2(0, 56.0f);
                    engine::Button& open =
                        sprite_button(*section, "OPEN_ACCESS", top_left(pos, row->size_delta), "",
                                      kSecondary, 22.0f);
                    on_click(open, ref, [](AccessPage& p) { p.OPEN_ACCESS(); });
                    page.openText = &label_of(open);
                }
    // The level choice: beside its way back.
    if (engine::PanelGroup* locations = menu.SelectSesonsPanel.get())
        if (GameObject* locations_card = locations->game_object().find_child("Card")) {
            engine::Button& choice =
                sprite_button(*locations_card, "DIFFICULTY_CHOICE", centred({0, -230}, {330, 88}),
                              "", kSecondary, 24.0f);
            on_click(choice, ref, [](AccessPage& p) { p.NEXT_CHOICE(AccessPage::DifficultyRow); });
            page.levelDifficulty = &label_of(choice);
        }
    // Hidden only after everything is built; the page component sits on the canvas and is not
    // switched off with it.
    group.game_object().set_active(false);
}

}  // namespace treadfire::content
