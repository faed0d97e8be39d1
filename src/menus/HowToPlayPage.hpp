// SPDX-License-Identifier: MIT
#pragma once
// The how-to-play page, opened from the main menu: how to move, aim, fire
// and pause with keys and mouse, a pad and a touch screen (the bound keys
// and buttons, the pad named as the last one used labels its buttons), and
// what the bonuses with an effect do, each beside its icon. Escape and the
// pad's B go back to the main menu. Its texts follow the chosen language.
#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class PanelGroup;
class Text;
}  // namespace engine

namespace treadfire {

class MenuButtonEvents;

class HowToPlayPage : public engine::Behaviour {
public:
    using TextRef = engine::Ref<engine::Text>;
    static constexpr int action_count = 4;  // move, aim, fire, pause
    static constexpr int column_count = 3;  // keys and mouse, pad, touch
    // The bonuses the page explains, in its order.
    static constexpr std::array<int, 7> bonus_kinds = {2, 10, 11, 9, 8, 6, 7};

    engine::Ref<MenuButtonEvents> menu;
    engine::Ref<engine::PanelGroup> mainPanel, howToPlayPanel;
    TextRef titleText, bonusTitle, collectText, backText, openText;
    std::array<TextRef, column_count> headers;
    std::array<TextRef, action_count> actionTexts;
    std::array<std::array<TextRef, column_count>, action_count> cells;
    std::array<TextRef, bonus_kinds.size()> bonusTexts;

    void OPEN_HOW_TO_PLAY();
    void BACK_HOW_TO_PLAY();

    // Fills every text in the current language.
    void refresh();

    void on_start() override;
    void on_frame() override;

private:
    int language_ = -1;
};

}  // namespace treadfire
