// SPDX-License-Identifier: MIT
// The how-to-play page: opened from the main screen and left with Escape,
// its texts in the chosen language with the bound keys and the last pad's
// labels, each bonus beside its icon, and everything inside its card at
// every window shape.
#include <cstdio>
#include <string>

#include "MenuFixture.hpp"
#include "bonuses/BonusKind.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "menus/GameSettings.hpp"
#include "menus/HowToPlayPage.hpp"
#include "player/InputBindings.hpp"

using namespace treadfire;

namespace {

struct HowToPlayPageTest : treadfire::testing::MenuFixture {
    // The bindings are shared by the whole process, and one test here rebinds the fire key.
    // Putting the defaults back keeps that F out of the tests that run afterwards.
    void TearDown() override {
        InputBindings::current() = InputBindings();
        MenuFixture::TearDown();
    }
    // Looked up afresh on each call and dereferenced at once, so a scene with the page in it must
    // be loaded first.
    HowToPlayPage& page() { return *world.find_object_of_type<HowToPlayPage>(); }
    bool shown(const char* name) { return visible(name); }
    // The key is down for one frame; the half second after the release gives the panel time to
    // close before the test looks.
    void press(engine::Key k) {
        auto& input = *world.system<engine::Input>();
        input.push_key(k, true);
        frames(1);
        input.push_key(k, false);
        seconds(0.5);
    }
    // Rows are actions and columns are devices: column 0 holds the keyboard and mouse text, column
    // 1 the pad's.
    std::string cell(int action, int column) { return page().cells[action][column]->text; }
};

}  // namespace

// The rebinding and the pad are both in place before the page is opened, and its cells must show
// them instead of the default labels.
TEST_F(HowToPlayPageTest, OpensFromTheMainScreenInTheChosenLanguageAndEscapeLeaves) {
    ASSERT_TRUE(InputBindings::current().set_key(Action::Fire, engine::Key::F).ok());
    open_menu();
    world.system<engine::Input>()->push_pad_added(2, engine::PadFamily::PlayStation);
    EXPECT_EQ(page().openText->text, "HOW TO PLAY");
    tap("OPEN_HOW_TO_PLAY");
    EXPECT_TRUE(shown("howToPlayPanel"));
    EXPECT_FALSE(shown("OPEN_SELECT_SESONS"));
    EXPECT_EQ(page().titleText->text, "HOW TO PLAY");
    EXPECT_EQ(cell(0, 0), "WASD / ↑←↓→");
    EXPECT_EQ(cell(2, 0), "F / CLICK") << "the bound fire key";
    EXPECT_EQ(cell(2, 1), "✕ / R2") << "the pad's own labels";
    EXPECT_EQ(cell(3, 1), "OPTIONS");
    EXPECT_EQ(page().bonusTexts[0]->text, "ENERGY+ — restores life");
    EXPECT_EQ(page().bonusTexts[1]->text, "SHIELD — armour that takes the hits first");
    for (std::size_t i = 0; i < HowToPlayPage::bonus_kinds.size(); ++i) {
        auto* icon = world.find("BonusIcon" + std::to_string(i))->get_component<engine::Image>();
        EXPECT_NE(icon->sprite, nullptr) << i;
    }

    // The page stays open while the language changes, and one frame must be enough to rewrite its
    // texts. The bound key stays F while the word for the click is translated.
    game_settings().PEREVOD = 1;  // as the language button does
    frames(1);
    EXPECT_EQ(page().titleText->text, "КАК ИГРАТЬ");
    EXPECT_EQ(cell(2, 0), "F / ЩЕЛЧОК");
    EXPECT_EQ(page().bonusTexts[1]->text, "ЩИТ — броня, которая первой принимает удары");
    EXPECT_EQ(page().backText->text, "НАЗАД");

    press(engine::Key::Escape);
    EXPECT_FALSE(shown("howToPlayPanel"));
    EXPECT_TRUE(shown("OPEN_SELECT_SESONS"));
}

TEST_F(HowToPlayPageTest, EveryElementLiesInsideTheCardAtEveryShape) {
    open_menu();
    tap("OPEN_HOW_TO_PLAY");
    engine::GameObject* card = world.find("howToPlayPanel")->find_child("Card");
    ASSERT_NE(card, nullptr);
    // A wide, a nearly square, a very wide and an upright window, so that both width and height
    // get to be the tight side.
    const glm::ivec2 sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}};
    for (glm::ivec2 size : sizes) {
        world.set_screen_size(size);
        // The layout needs a frame to follow the new size, and for that reason the card's
        // rectangle is read again for each shape.
        frames(1);
        const glm::vec4 c = card->get_component<engine::RectTransform>()->screen_rect();
        // Only direct children of the card are checked, and each must have a RectTransform, as the
        // result is used without a test.
        for (engine::Transform* t : card->transform().children()) {
            const glm::vec4 r =
                t->game_object().get_component<engine::RectTransform>()->screen_rect();
            // A rectangle holds x, y, width and height. Half a pixel of rounding is allowed on the
            // far edges only: in a card from 100 with width 400, an element may end at 500.5 but
            // may not start at 99.9.
            EXPECT_TRUE(r.x >= c.x && r.y >= c.y && r.x + r.z <= c.x + c.z + 0.5f &&
                        r.y + r.w <= c.y + c.w + 0.5f)
                << t->game_object().name() << " at " << size.x << "x" << size.y;
        }
    }
}

// The timed bonuses' lines carry the durations the game runs them for, in
// every language, so changing a duration changes the page.
TEST_F(HowToPlayPageTest, TimedBonusesShowTheDurationsTheGameUses) {
    open_menu();
    tap("OPEN_HOW_TO_PLAY");
    // Finds the text by the bonus's place in bonus_kinds, so reordering the page does no harm. A
    // kind that is not listed gives an empty string, which fails the search below.
    auto line = [&](int kind) {
        for (std::size_t i = 0; i < HowToPlayPage::bonus_kinds.size(); ++i)
            if (HowToPlayPage::bonus_kinds[i] == static_cast<int>(kind))
                return page().bonusTexts[i]->text;
        return std::string();
    };
    // The %g format drops trailing zeros, so 5.0 becomes "5" and 2.5 stays "2.5".
    auto number = [](float seconds) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", static_cast<double>(seconds));
        return std::string(s);
    };
    const struct {
        BonusKind kind;
        float seconds;
        const char* english;
        const char* russian;
    } cases[] = {
        {BonusKind::Speed, GameManager::speed_bonus_seconds, "a faster tank for # seconds",
         "быстрый танк на # с"},
        {BonusKind::StopTime, Gameplay::stop_time_seconds, "enemies freeze for # seconds",
         "враги замирают на # с"},
    };
    for (int language : {0, 1}) {
        game_settings().PEREVOD = language;
        frames(1);
        for (const auto& c : cases) {
            std::string want = language == 0 ? c.english : c.russian;
            // The # gives way to the game's own constant: a value of 5 would make "a faster tank
            // for 5 seconds".
            want.replace(want.find('#'), 1, number(c.seconds));
            const std::string got = line(static_cast<int>(c.kind));
            // The search starts at the dash, so the bonus's name before it is left out of the
            // comparison.
            EXPECT_NE(got.find(" — " + want), std::string::npos) << got;
            EXPECT_EQ(got.find('{'), std::string::npos) << got;
        }
    }
    // The loop ends on language 1, so the setting is put back to the first language.
    game_settings().PEREVOD = 0;
}
