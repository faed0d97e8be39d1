// SPDX-License-Identifier: MIT
#pragma once
// MY LEVELS in the level choice: the card that opens it (the stars won on
// the player's own levels), and the page listing those levels with their
// stars and best times, to play, edit, copy, rename or delete (after a
// question). A shipped level can be opened in the editor as a copy; the
// shipped file itself is never written.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "level/LevelRecord.hpp"

namespace engine {
class GameObject;
class Image;
class PanelGroup;
class Text;
}  // namespace engine

namespace treadfire {
class MenuButtonEvents;
}

namespace treadfire::editor {

class MyLevelsList : public engine::Behaviour {
public:
    static constexpr int rows_per_page = 6;
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> name, best;
        std::array<engine::Ref<engine::Image>, LevelRecord::max_stars> stars;
    };
    std::vector<Row> rows;
    engine::Ref<engine::PanelGroup> panel, levelChoice, deletePanel;
    engine::Ref<MenuButtonEvents> menu;
    engine::Ref<engine::Text> cardText, emptyText, pageText, messageText, questionText, shippedText;
    // Texts worded from the language files, again when the language changes.
    std::vector<std::pair<engine::Ref<engine::Text>, const char*>> words;

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

    // Buttons, named after these ("MyLevel_2_Play" for the second row's).
    void OPEN_MY_LEVELS();
    void BACK_MY_LEVELS();
    void MyLevelPlay(int row);
    void MyLevelEdit(int row);
    void MyLevelCopy(int row);
    void MyLevelRename(int row);
    void MyLevelDelete(int row);
    void MyLevelsDeleteYes();
    void MyLevelsDeleteNo();
    void MyLevelsPage(int by);
    void ShippedStep(int by);
    void ShippedOpenCopy();

    void refresh();

private:
    // The level on `row` of this page, or "" for an empty row.
    std::string level_on(int row) const;
    void say(const std::string& message);

    std::vector<std::string> names_;
    int page_ = 0;
    int shipped_ = 0;  // the shipped level offered as a copy
    std::string doomed_;
    int language_ = -1;
};

}  // namespace treadfire::editor
