// SPDX-License-Identifier: MIT
// The consent screen across runs: it asks once, keeps the answer, shows the
// privacy panel until the policy is accepted, and only the player's answers
// change the consent the menu hands to the ad network.
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/ManagerLoadScenesGdprMenu.hpp"
#include "menus/MenuTexts.hpp"
#include "screens/ScreenStyle.hpp"

using namespace treadfire;
using treadfire::testing::MenuFixture;

namespace {

class ConsentTest : public MenuFixture {
public:
    bool ad_network = true;
    void SetUp() override {
        MenuFixture::SetUp();
        if (!ad_network) return;
        TF_SKIP_WITHOUT_ADS();
        configure_ads();
    }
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
    // A start of the application: the consent scene, then wherever it goes.
    void launch() {
        load("GDPR");
        seconds(0.5);
    }
    // What a fresh process reads from the preference file.
    int saved(const char* key) {
        engine::PrefStore reread(store->path());
        reread.load();
        return reread.get_int(key, -1);
    }
    // A fresh install with its own preference file.
    void fresh_install(const std::string& name) {
        store = std::make_unique<engine::PrefStore>(scratch.path() / (name + ".txt"));
        engine::set_prefs(store.get());
    }
};

}  // namespace

TEST_F(ConsentTest, FirstRunAsksOnceAndTheAnswerIsKept) {
    struct Case {
        const char* button;
        int stored;
        bool consent;
    };
    for (const Case c : {Case{"YesGDPR", 1, true}, Case{"NoGDPR", 0, false}}) {
        SCOPED_TRACE(c.button);
        fresh_install(c.button);
        launch();
        EXPECT_EQ(world.scene_name(), "GDPR");
        EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
        EXPECT_EQ(store->get_int(keys::New_Game1, -1), 1);
        EXPECT_TRUE(visible("YesPrivacyPolicy"));
        answer_and_close(c.button);  // the menu's first start follows
        EXPECT_EQ(store->get_int(keys::Show_menu_gdpr, -1), 0);
        EXPECT_EQ(consent(), c.consent);
        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            launch();
            EXPECT_EQ(world.scene_name(), "menu");  // not asked again
            EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), c.stored);
            EXPECT_EQ(store->get_int(keys::PPmenuStartNewGame, -1), 0);
            EXPECT_EQ(consent(), c.consent);
        }
    }
}

class NoAdNetworkConsentTest : public ConsentTest {
public:
    NoAdNetworkConsentTest() { ad_network = false; }
};

TEST_F(NoAdNetworkConsentTest, OnlyThePolicyIsOfferedAndAcceptingItGoesOn) {
    launch();
    ASSERT_EQ(world.scene_name(), "GDPR");
    EXPECT_TRUE(visible("YesPrivacyPolicy"));
    tap("YesPrivacyPolicy");
    // Nothing to consent to: the question never shows and the menu follows.
    EXPECT_FALSE(visible("YesGDPR"));
    EXPECT_FALSE(visible("MenuGDPRTextGDPR"));
    seconds(1.2);
    ASSERT_EQ(world.scene_name(), "menu");
    seconds(1.3);
    tap("OPEN_OPTIONS");
    EXPECT_TRUE(visible("PRIVACE_POLICY"));
    EXPECT_FALSE(visible("ResetGdpr"));
    menu().ResetGdpr();  // whatever calls it, no dialog
    EXPECT_FALSE(visible("YesGDPR"));
    // The next start goes straight to the menu, though no answer was given.
    launch();
    EXPECT_EQ(world.scene_name(), "menu");
}

TEST_F(ConsentTest, DeletingProgressAsksOnceMore) {
    launch();
    answer_and_close("YesGDPR");
    seconds(1.3);  // the menu's black start cover
    tap("OPEN_OPTIONS");
    tap("OPEN_PANEL_DELETEGAMEPROGRESS");
    tap("DELETESAVE_GAME_PROGRESS");
    frames(2);
    EXPECT_EQ(world.scene_name(), "GDPR");
    EXPECT_TRUE(visible("YesPrivacyPolicy"));
    answer_and_close("NoGDPR");
    EXPECT_FALSE(consent());
    launch();
    EXPECT_EQ(world.scene_name(), "menu");
    EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
}

TEST_F(ConsentTest, PrivacyPanelShowsUntilAcceptedAndShowsThePolicy) {
    std::vector<std::string> opened;
    world.system<engine::OsServices>()->set_launcher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    struct Case {
        const char* name;
        int policy;  // stored "PPmenuStartNewGame"; -1 absent
        bool panel;
    };
    const Case cases[] = {
        {"never written", -1, true},
        {"not accepted", 1, true},
        {"accepted", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_install(c.name);
        // Consent already answered: only the policy can keep the screen up.
        store->set_int(keys::New_Game1, 1);
        store->set_int(keys::Show_menu_gdpr, 0);
        if (c.policy >= 0) store->set_int(keys::PPmenuStartNewGame, c.policy);
        launch();
        EXPECT_EQ(world.scene_name(), c.panel ? "GDPR" : "menu");
        EXPECT_EQ(visible("YesPrivacyPolicy"), c.panel);
        if (!c.panel) continue;
        // The policy can be read from the panel before accepting it, in
        // the game: no address is set, so no web page opens.
        tap("PRIVACE_POLICY");
        EXPECT_TRUE(visible("PolicyLines"));
        EXPECT_TRUE(opened.empty());
        tap("ClosePolicy");
        EXPECT_TRUE(visible("YesPrivacyPolicy"));
        tap("YesPrivacyPolicy");
        EXPECT_FALSE(visible("YesPrivacyPolicy"));
        EXPECT_EQ(saved(keys::PPmenuStartNewGame), 0);
    }
}

TEST_F(ConsentTest, ResetOnTheScreenAsksAgainAndKeepsTheAnswerUntilANewOne) {
    launch();
    answer_and_close("NoGDPR");
    store->set_int(keys::Show_menu_gdpr, 1);  // back on the screen at the next start
    launch();
    ASSERT_EQ(world.scene_name(), "GDPR");
    tap("YesGDPR");
    screen().ResetGdpr();
    EXPECT_TRUE(screen().MenuGDPRTextGDPR->active_self());  // the question again
    EXPECT_FALSE(screen().MenuGDPRTextYes->active_self());
    EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 1);  // the player's last answer
    tap("NoGDPR");
    screen().ResetGdpr();
    EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
    answer_and_close(nullptr);
    EXPECT_FALSE(consent());
    // Unanswered, the question comes back at the next start.
    launch();
    EXPECT_EQ(world.scene_name(), "GDPR");
    answer_and_close("YesGDPR");
    EXPECT_TRUE(consent());
}

TEST_F(ConsentTest, OptionsConsentButtonAsksAgainAndOnlyTheAnswerCounts) {
    launch();
    answer_and_close("NoGDPR");
    seconds(1.3);
    tap("OPEN_OPTIONS");
    tap("ResetGdpr");
    EXPECT_EQ(world.scene_name(), "menu");
    EXPECT_TRUE(visible("MenuGDPRTextGDPR"));
    EXPECT_FALSE(visible("MenuGDPRTextYes"));
    EXPECT_EQ(store->get_int(keys::GDPR_SDK, -1), 0);
    EXPECT_FALSE(consent());
    struct Step {
        const char* button;
        int stored;
        bool consent;
        const char* reply;
    };
    for (const Step s : {Step{"YesGDPR", 1, true, "MenuGDPRTextYes"},
                         Step{"NoGDPR", 0, false, "MenuGDPRTextNo"}}) {
        SCOPED_TRACE(s.button);
        tap(s.button);
        EXPECT_EQ(saved(keys::GDPR_SDK), s.stored);
        EXPECT_EQ(consent(), s.consent);  // the network is restarted at once
        EXPECT_TRUE(visible(s.reply));
        EXPECT_FALSE(visible("MenuGDPRTextGDPR"));
    }
    tap("CloseGDPR");
    EXPECT_FALSE(visible("YesGDPR"));
    EXPECT_TRUE(visible("BACK_OPTIONS"));
    // The answer given in the menu stands at the next start too.
    launch();
    EXPECT_EQ(world.scene_name(), "menu");
    EXPECT_FALSE(consent());
}

// Both answer buttons say which answer stands: the chosen one lit and
// ticked, neither before an answer, on the screen and in the menu's dialog.
TEST_F(ConsentTest, TheAnswerButtonsShowTheAnswerThatStands) {
    auto shown = [&](const char* name) {
        auto* o = world.find(name);
        auto* img = o->get_component<engine::Image>();
        auto info = world.ui_probe()->find_visible(name);
        return std::pair{img->color, info ? info->text.value_or("") : std::string()};
    };
    const auto lit = content::style::kPrimary, plain = content::style::kSecondary;
    struct Step {
        const char* press;  // null: as the screen opens
        glm::vec4 yes, no;
        const char *yes_text, *no_text;
    };
    const Step steps[] = {{nullptr, plain, plain, "YES", "NO"},
                          {"YesGDPR", lit, plain, "✓ YES", "NO"},
                          {"NoGDPR", plain, lit, "YES", "✓ NO"}};
    launch();
    tap("YesPrivacyPolicy");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press ? s.press : "opened");
        if (s.press) tap(s.press);
        EXPECT_EQ(shown("YesGDPR"), std::pair(s.yes, std::string(s.yes_text)));
        EXPECT_EQ(shown("NoGDPR"), std::pair(s.no, std::string(s.no_text)));
    }
    tap("CloseGDPR");
    seconds(2.5);
    tap("OPEN_OPTIONS");
    tap("ResetGdpr");  // the dialog opens on the stored no
    EXPECT_EQ(shown("NoGDPR"), std::pair(lit, std::string("✓ NO")));
    tap("YesGDPR");
    EXPECT_EQ(shown("YesGDPR"), std::pair(lit, std::string("✓ YES")));
    EXPECT_EQ(shown("NoGDPR"), std::pair(plain, std::string("NO")));
    menu().CHANGE_PEREVOD();  // a new language keeps the mark
    EXPECT_EQ(shown("YesGDPR").second, "✓ ДА");
}

TEST_F(ConsentTest, LanguageButtonChoosesTheGameLanguage) {
    load("GDPR");
    auto& s = screen();
    EXPECT_EQ(s.Text_GDPR[2]->text, "YES");
    s.ChangePerevodGDPR();
    EXPECT_EQ(s.Text_GDPR[2]->text, "ДА");
    EXPECT_EQ(s.Text_GDPR[4]->text, "РУССКИЙ");
    EXPECT_EQ(s.Text_GDPR[6]->text, "ПРИНЯТЬ");
    EXPECT_EQ(s.Text_GDPR_Blocks[0]->text, MenuTexts::consent_block(0, 1));
    // The menu's setting, kept at once.
    EXPECT_EQ(saved(keys::PEREVOD_TEXT), 1);
    EXPECT_EQ(game_settings().PEREVOD, 1);
    load("GDPR");
    EXPECT_EQ(screen().Text_GDPR[2]->text, "ДА");
    screen().ChangePerevodGDPR();  // round to the first language again
    EXPECT_EQ(screen().Text_GDPR[4]->text, "ENGLISH");
    EXPECT_EQ(screen().Text_GDPR_Blocks[2]->text, MenuTexts::consent_block(2, 0));
    EXPECT_EQ(saved(keys::PEREVOD_TEXT), 0);
    screen().ChangePerevodGDPR();
    answer_and_close("NoGDPR");
    EXPECT_EQ(text(0), "НАЧАТЬ ИГРУ");
}
