// The first-run consent screen across runs, driven by "New_Game1" and
// "Show_menu_gdpr", and what the menu then hands to the ad network.
#include "MenuFixture.hpp"
#include "level/PrefKeys.hpp"
#include "menus/ManagerLoadScenesGdprMenu.hpp"
#include "platform/ads/AdNetwork.hpp"
#include "platform/ui/PanelGroup.hpp"

using namespace treadfire;
using treadfire::testing::MenuFixture;

namespace {

class ConsentTest : public MenuFixture {
public:
    ManagerLoadScenesGdprMenu& screen() {
        return *world.find_object_of_type<ManagerLoadScenesGdprMenu>();
    }
    bool consent() { return world.system<engine::AdNetwork>()->consent(); }
    // Answers (or not), closes the screen and waits for the menu.
    void answer_and_close(const char* button) {
        if (visible("YesPrivacyPolicy")) tap("YesPrivacyPolicy");
        if (button) tap(button);
        tap("CloseGDPR");
        seconds(1.2);
        ASSERT_EQ(world.scene_name(), "menu");
    }
    bool visible(const std::string& name) {
        return world.ui_probe()->find_visible(name).has_value();
    }
};

}  // namespace

TEST_F(ConsentTest, FirstRunAsksAndTheAnswerReachesTheAdNetwork) {
    struct Case {
        const char* button;
        int stored;
        bool consent;
    };
    for (const Case c : {Case{"YesGDPR", 1, true}, Case{"NoGDPR", 0, false}}) {
        SCOPED_TRACE(c.button);
        // A fresh install for each case.
        store = std::make_unique<engine::PrefStore>(scratch.path() / c.button);
        engine::set_prefs(store.get());
        load("GDPR");
        seconds(0.5);
        EXPECT_EQ(world.scene_name(), "GDPR");
        EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
        EXPECT_EQ(store->get_int(keys::New_Game1, -1), 1);
        EXPECT_TRUE(visible("YesPrivacyPolicy"));
        answer_and_close(c.button);
        EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), c.stored);
        EXPECT_EQ(store->get_int(keys::Show_menu_gdpr, -1), 0);
        EXPECT_EQ(consent(), c.consent);
    }
}

TEST_F(ConsentTest, LaterStartsFollowNewGame1AndShowMenuGdpr) {
    load("GDPR");
    tap("YesPrivacyPolicy");
    EXPECT_EQ(store->get_int(keys::PPmenuStartNewGame, -1), 0);
    EXPECT_FALSE(visible("YesPrivacyPolicy"));
    answer_and_close("YesGDPR");
    // The menu's first start wrote the fresh state: "New_Game1" is 0, so
    // the second start asks again and forgets the answer until the next one.
    EXPECT_EQ(store->get_int(keys::New_Game1, -1), 0);
    load("GDPR");
    seconds(0.5);
    EXPECT_EQ(world.scene_name(), "GDPR");
    EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
    EXPECT_FALSE(visible("YesPrivacyPolicy"));  // accepted once, hidden for good
    answer_and_close("YesGDPR");
    // From the third start on the screen is skipped.
    load("GDPR");
    frames(2);
    EXPECT_EQ(world.scene_name(), "menu");
    EXPECT_TRUE(consent());
}

TEST_F(ConsentTest, CloseWithoutAnswerAsksAgainAndResetGivesConsent) {
    load("GDPR");
    answer_and_close(nullptr);
    EXPECT_EQ(store->get_int(keys::Show_menu_gdpr, -1), 1);
    EXPECT_FALSE(consent());
    store->set_int(keys::New_Game1, 1);
    load("GDPR");
    seconds(0.5);
    EXPECT_EQ(world.scene_name(), "GDPR");
    screen().ResetGdpr();
    answer_and_close(nullptr);
    EXPECT_TRUE(consent());
    EXPECT_EQ(store->get_int(keys::Show_menu_gdpr, -1), 1);
}

TEST_F(ConsentTest, LanguageButtonIsForThisVisitOnly) {
    load("GDPR");
    auto& s = screen();
    EXPECT_EQ(s.Text_GDPR[2]->text, "YES");
    s.ChangePerevodGDPR();
    EXPECT_EQ(s.Text_GDPR[2]->text, "ДА");
    EXPECT_EQ(s.Text_GDPR[4]->text, "RUSSIAN");
    EXPECT_FALSE(s.Text_GDPR_ENG[0]->active_self());
    EXPECT_TRUE(s.Text_GDPR_RUS[0]->active_self());
    s.ChangePerevodGDPR();
    EXPECT_EQ(s.Text_GDPR[2]->text, "YES");
    s.ChangePerevodGDPR();
    load("GDPR");
    EXPECT_EQ(screen().Text_GDPR[4]->text, "ENGLISH");
}
