// SPDX-License-Identifier: MIT
#pragma once
// The options' page of play and comfort choices: the difficulty, the
// colour-blind-safe palette, camera shake (off, half, full), soft flashes
// and whether fire is held or toggled. Each row is a button that steps
// through its choices; every step is saved at once (AccessOptions). The
// level choice has the difficulty button too, and the location cards show
// the stars of the difficulty chosen.
#include <array>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class PanelGroup;
class Text;
}  // namespace engine

namespace treadfire {

class MenuButtonEvents;

class AccessPage : public engine::Behaviour {
public:
    using TextRef = engine::Ref<engine::Text>;
    enum Row { DifficultyRow, ColoursRow, ShakeRow, FlashesRow, FireRow, kRows };

    engine::Ref<MenuButtonEvents> menu;  // panel changes and the click sound
    engine::Ref<engine::PanelGroup> optionsPanel, accessPanel;
    std::array<TextRef, kRows> captionTexts, valueTexts;
    TextRef titleText, noteText, backText;
    TextRef openText;         // the options panel's button
    TextRef levelDifficulty;  // the level choice's button

    // Button handlers.
    void OPEN_ACCESS();
    void BACK_ACCESS();
    // Steps a row to its next choice and saves it.
    void NEXT_CHOICE(int row);

    // The words of a row's current choice, in the menu's language.
    static std::string choice_text(int row);

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void refresh();
    int language_ = -1;  // of the texts shown
};

}  // namespace treadfire
