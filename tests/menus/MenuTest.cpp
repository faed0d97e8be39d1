// SPDX-License-Identifier: MIT
// The menu as a player meets it: the first start, the level buttons and
// their locks, opening everything, the language button and the window options.
#include <filesystem>

#include "MenuFixture.hpp"
#include "TestDirs.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/lang/LanguageDir.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "level/PrefRanges.hpp"
#include "menus/ManagerLoadScenesGdprMenu.hpp"
#include "menus/MenuTexts.hpp"

using namespace treadfire;
using treadfire::testing::MenuFixture;

using MenuTest = MenuFixture;

// Both halves run on one store. The first open_menu meets an empty store and writes the defaults,
// NewGame = 1 among them. The second finds NewGame set, so the values changed in between must
// survive it. In the lock keys 0 means open and 1 means locked.
TEST_F(MenuTest, FirstStartFillsTheStoreAndLaterStartsKeepSettings) {
    open_menu();
    EXPECT_EQ(store->get_int(keys::NewGame, 0), 1);
    // The fallback of -1 is none of the expected values, so a key that was never written fails the
    // check instead of passing by default.
    EXPECT_EQ(store->get_int(keys::ScreenResolution, -1), 10);
    EXPECT_EQ(store->get_int(keys::sound_enabled, -1), 1);
    EXPECT_EQ(store->get_int("LEVEL_2", -1), 1);
    EXPECT_EQ(store->get_int(keys::LOCATION_WINTER, -1), 1);
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 1), 0);
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 2), 1);
    // The label is 50 plus 5 per step: step 10 reads 100%, and step 1 further down reads 55%.
    EXPECT_EQ(menu().TEXT_SCREEN_RENDER_SIZE->text, "100%");
    EXPECT_TRUE(menu().soundButton->is_on());
    // The ad network starts at every menu start, with the stored consent.
    auto& ads = *world.system<engine::AdNetwork>();
    EXPECT_TRUE(ads.initialised());
    EXPECT_FALSE(ads.consent());

    // Each of these differs from what the first start wrote or from the state it left, so a second
    // run of the defaults would show up in the checks below.
    store->set_int(keys::sound_enabled, 0);
    store->set_int(keys::ScreenResolution, 1);
    store->set_int(keys::GDPR_SDK, 1);
    store->set_int("LEVEL_WINTER_1", 1);
    open_menu();
    EXPECT_EQ(store->get_int(keys::sound_enabled, -1), 0);
    // menu() searches the world on each call, so this reads the newly loaded menu. ads can be kept
    // across the reload because it is a system of the world, not an object of the scene.
    EXPECT_FALSE(menu().soundButton->is_on());
    EXPECT_EQ(menu().TEXT_SCREEN_RENDER_SIZE->text, "55%");
    EXPECT_TRUE(ads.consent());
    // The first level of every location is opened again at each start.
    EXPECT_EQ(store->get_int("LEVEL_WINTER_1", -1), 0);
}

// Only a stored 0 lets the button load its level here. The 2 is in the table so that a lock test
// written as "not equal to 1" would fail.
TEST_F(MenuTest, LevelButtonOpensItsLevelOnlyWhenUnlocked) {
    struct Case {
        int lock;
        bool loads;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.lock);
        // Without this the menu would take the run for a first start and lock the winter location
        // again, so the taps below would never reach the level button.
        store->set_int(keys::NewGame, 1);  // not the first start
        store->set_int(keys::LOCATION_WINTER, 0);
        store->set_int("LEVEL_WINTER_3", c.lock);
        open_menu();
        // The way to a level leads through two panels: the choice of locations, then the levels of
        // the second one, winter. Each tap needs the panel opened by the tap before it.
        tap("OPEN_SELECT_SESONS");
        tap("OPEN_SESON_2");
        tap("LEVEL_WINTER_3");
        frames(1);
        EXPECT_EQ(world.scene_name(), c.loads ? "winter_03" : "menu");
    }
}

// Nothing is stored beforehand, so the locks are the ones a first start leaves. Both panels are
// checked because a press that closed the choice without opening the location would be wrong too.
TEST_F(MenuTest, LockedLocationDoesNotOpen) {
    open_menu();
    tap("OPEN_SELECT_SESONS");
    tap("OPEN_SESON_3");
    EXPECT_TRUE(menu().SelectSesonsPanel->game_object().active_self());
    EXPECT_FALSE(menu().Seson3->game_object().active_self());
}

TEST_F(MenuTest, OpenAllWritesItsKeys) {
    open_menu();
    // 7 is a value that neither method writes. If it is still there after the first call, that
    // call did not touch the desert key; the 0 after OPENALLLEVELS shows that the second one did.
    store->set_int(keys::LOCATION_DESERT, 7);
    menu().OPENALLLEVELS_Winter_and_DEsert();
    EXPECT_EQ(store->get_int(keys::LOCATION_DESERT, -1), 7);  // left alone
    EXPECT_EQ(store->get_int(keys::LOCATION_WINTER, -1), 0);
    menu().OPENALLLEVELS();
    // Level numbers start at 1 and include levels_each. LEVELS must agree with the forest keys, as
    // it reads the lock of the forest level with that number.
    for (int n = 1; n <= Locations::levels_each; ++n) {
        EXPECT_EQ(store->get_int(keys::forest_level(n), -1), 0) << n;
        EXPECT_EQ(store->get_int(keys::winter_level(n), -1), 0) << n;
        EXPECT_EQ(store->get_int(keys::desert_level(n), -1), 0) << n;
        EXPECT_EQ(MenuButtonEvents::LEVELS(world, n), 0) << n;
    }
    EXPECT_EQ(store->get_int(keys::LOCATION_DESERT, -1), 0);
    // The quick start now finds forest level 2 at build index 2.
    menu().LevelButtonEvent();
    frames(1);
    // Which scene a build index means depends on the order of registration in MenuFixture::SetUp:
    // GDPR, menu, then the levels. Moving one of them changes what the quick start loads.
    EXPECT_EQ(world.scene_name(), "forest_01");
}

// OPEN ALL asks first, as removing progress does; no leaves every lock, yes
// opens everything and says so.
TEST_F(MenuTest, OpenAllAsksFirstAndSaysWhatItDid) {
    // The steps run in order on one open menu, each starting from the state the last one left, so
    // they cannot be reordered or tried alone.
    store->set_int(keys::NewGame, 1);
    open_menu();
    tap("OPEN_OPTIONS");
    // One desert level stands for all the locks. A missing key counts as locked, because the
    // fallback is 1.
    auto locked = [&] { return store->get_int(keys::desert_level(5), 1) != 0; };
    // Tells three cases apart: the text of a visible object, an empty string for a visible object
    // without text, and "(hidden)" when no visible object has that name.
    auto shown = [&](const char* name) {
        auto v = world.ui_probe()->find_visible(name);
        return v ? v->text.value_or("") : std::string("(hidden)");
    };
    // The state expected after the press: whether the question panel is up, whether the sample
    // level is still locked, the question's wording and the label on the button that leaves the
    // panel.
    struct Step {
        const char* press;
        bool asking, locked;
        std::string question, no;
    };
    const std::string ask = "Open every level and location? Your stars and best times stay.";
    const Step steps[] = {
        {"OPENALLLEVELS", true, true, ask, "NO"},
        {"BACK_PANEL_OPENALLLEVELS", false, true, "", "(hidden)"},
        {"OPENALLLEVELS", true, true, ask, "NO"},
        {"CONFIRM_OPENALLLEVELS", true, false, "Every level and location is open.", "CLOSE"},
        {"BACK_PANEL_OPENALLLEVELS", false, false, "", "(hidden)"},
        {"OPENALLLEVELS", true, false, ask, "NO"},  // asks afresh the next time
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        tap(s.press);
        seconds(0.3);
        EXPECT_EQ(menu().OpenAllLevelsPanel->game_object().active_self(), s.asking);
        // The question takes the place of the options panel, so exactly one of the two is active
        // after every step.
        EXPECT_EQ(menu().optionsPanel->game_object().active_self(), !s.asking);
        EXPECT_EQ(locked(), s.locked);
        // The rows with the panel closed have no wording to compare, so the text is checked only
        // while the panel is up.
        if (s.asking) {
            EXPECT_EQ(menu().OpenAllQuestion->text, s.question);
        }
        EXPECT_EQ(shown("BACK_PANEL_OPENALLLEVELS"), s.no);
        // The yes button belongs to the open question alone. After CONFIRM_OPENALLLEVELS the panel
        // is still up, but the other button reads CLOSE, so the yes button must be gone.
        EXPECT_EQ(shown("CONFIRM_OPENALLLEVELS") != "(hidden)", s.asking && s.no == "NO");
    }
}

TEST_F(MenuTest, LanguageButtonSwitchesTextsAndStoresTheLanguage) {
    store->set_int(keys::NewGame, 1);
    // These values choose wordings checked below: 0 gives OFF for auto-fire, control type 2 gives
    // TWO JOYSTICKS in element 12, and language 1 is Russian.
    store->set_int(keys::AutoFireGet, 0);
    store->set_int(keys::control_type, 2);
    store->set_int(keys::PEREVOD_TEXT, 1);
    open_menu();
    // Every text on the menu's panels has both wordings.
    struct Row {
        int element;
        const char* en;
        const char* ru;
    };
    const Row rows[] = {
        {0, "START GAME", "НАЧАТЬ ИГРУ"},
        {3, "tank arena", "танковая арена"},
        {4, "OPEN ALL", "ОТКРЫТЬ ВСЁ"},
        {12, "TWO JOYSTICKS", "ДВА ДЖОЙСТИКА"},
        {13, "ROTATE THE SUN", "ПОВЕРНУТЬ СОЛНЦЕ"},
        {33, "AD CONSENT", "СОГЛАСИЕ НА РЕКЛАМУ"},
    };
    for (const Row& r : rows) EXPECT_EQ(text(r.element), r.ru) << r.element;
    EXPECT_EQ(menu().TextAutoFire->text, "ВЫКЛ");
    EXPECT_EQ(menu().TextAutoFire2->text, "АВТООГОНЬ ПО ВРАГУ В ПРИЦЕЛЕ");
    // The menu is not loaded again, so the press itself has to rewrite the texts already on the
    // panels, and store 0 for English.
    tap("CHANGE_PEREVOD");
    for (const Row& r : rows) EXPECT_EQ(text(r.element), r.en) << r.element;
    EXPECT_EQ(menu().TextAutoFire->text, "OFF");
    EXPECT_EQ(menu().TextAutoFire2->text, "AUTO-FIRE AT AN AIMED ENEMY");
    EXPECT_EQ(store->get_int(keys::PEREVOD_TEXT, -1), 0);
}

TEST_F(MenuTest, ASavedLanguageWithoutItsFileShowsEnglishAndIsKept) {
    // A data folder that has lost every language file but English.
    treadfire::testing::TestDir data("only_english");
    std::filesystem::create_directories(data.path());
    std::filesystem::copy_file(engine::language_dir() / "en.txt", data.path() / "en.txt");
    const engine::Languages only_english = engine::Languages::load_dir(data.path());
    // The global setting now points at a local object, which must live until the pointer is taken
    // back.
    engine::set_languages(&only_english);
    // Being declared after only_english, this is destroyed before it, so the pointer is reset
    // while its target still exists. A destructor also does this when the test ends early.
    struct Restore {
        ~Restore() {
            engine::set_languages(nullptr);
            engine::Log::set_capture(false);
        }
    } restore;
    engine::Log::set_capture(true);
    // Empties the captured log, so that the counting at the end sees only messages from this test.
    engine::Log::clear_captured();

    store->set_int(keys::PEREVOD_TEXT, 1);  // the file of language 1 is gone
    load("GDPR");
    auto& consent = *world.find_object_of_type<ManagerLoadScenesGdprMenu>();
    EXPECT_EQ(consent.Text_GDPR[2]->text, "YES");
    // 1 comes twice so that a warning given at every start would be found twice in the log. 99 is
    // a second missing number, which needs a warning of its own.
    for (int saved : {1, 1, 99}) {
        SCOPED_TRACE(saved);
        store->set_int(keys::NewGame, 1);
        store->set_int(keys::PEREVOD_TEXT, saved);
        open_menu();
        for (int i = 0; i < static_cast<int>(menu().TEXT_MENU.size()); ++i)
            EXPECT_NE(text(i), "") << "element " << i;
        EXPECT_EQ(text(0), "START GAME");
        EXPECT_EQ(text(12), "JOYSTICK + TOUCH");
        EXPECT_EQ(menu().TextAutoFire->text, "ON");
        EXPECT_EQ(menu().Quit_Banner[0]->text, MenuTexts::quit_banner(0, 0));
        EXPECT_EQ(menu().TEXT_SCREEN_REN->text, MenuTexts::screen_resolution(0));
        // The choice waits for its file.
        store->save();
        // A second store on the same file shows what was written to disk, not what the first one
        // holds in memory.
        engine::PrefStore reread(store->path());
        reread.load();
        EXPECT_EQ(reread.get_int(keys::PEREVOD_TEXT, -1), saved);
    }
    const std::string log = engine::Log::captured();
    // The space after the number keeps "the number 1 " from matching a longer number that begins
    // with 1.
    for (const char* number : {"the number 1 ", "the number 99 "}) {
        const auto first = log.find(number);
        EXPECT_NE(first, std::string::npos) << number << log;
        // Searches on from just past the first match. If there was none, npos + 1 wraps to 0 and
        // the search finds nothing again, so only the check above fails.
        EXPECT_EQ(log.find(number, first + 1), std::string::npos) << "said twice: " << log;
    }
}

TEST_F(MenuTest, OutOfRangeOptionsTakeTheirDefaultsAndShowTheirLabels) {
    store->set_int(keys::NewGame, 1);
    store->set_int(keys::ScreenResolution, 2147483647);
    store->set_int(keys::control_type, 9);
    store->set_int(keys::AutoFireGet, -3);
    // A valid value among the bad ones: the range check must leave it as it is, so level 5 is
    // still open below.
    store->set_int("LEVEL_5", 0);
    // Has to run after the bad values are stored and before the menu reads them.
    PrefRanges::check(*store);
    open_menu();
    EXPECT_EQ(menu().TEXT_SCREEN_RENDER_SIZE->text, "100%");
    EXPECT_EQ(text(12), "JOYSTICK + TOUCH");
    EXPECT_EQ(menu().TextAutoFire->text, "ON");
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 5), 0);
    // A step up at the top stays at the top.
    menu().ChangeResolution();
    EXPECT_EQ(store->get_int(keys::ScreenResolution, -1), 10);
    EXPECT_EQ(menu().TEXT_SCREEN_RENDER_SIZE->text, "100%");
    menu().ChangeResolutionMin();
    EXPECT_EQ(menu().TEXT_SCREEN_RENDER_SIZE->text, "95%");
    // However the step got out of range, a press comes back into it.
    menu().ScreenRender = 2147483647;
    // Adding one to the largest int would overflow, so the step has to be brought into 0 to 10
    // without relying on that sum. The result is 10, the top.
    menu().ChangeResolution();
    EXPECT_EQ(store->get_int(keys::ScreenResolution, -1), 10);
    // The smallest int is written as a difference because 2147483648 does not fit an int literal.
    // Stepping down from it must end at 0, the bottom.
    menu().ScreenRender = -2147483647 - 1;
    menu().ChangeResolutionMin();
    EXPECT_EQ(store->get_int(keys::ScreenResolution, -1), 0);
}

TEST_F(MenuTest, WindowOptionsAreRestoredAndRemembered) {
    store->set_int(keys::NewGame, 1);
    store->set_int(keys::fullscreen, 1);
    store->set_int(keys::frame_cap, 144);
    // A reference to the live settings, so every later check sees what the menu and the restore
    // calls changed.
    auto& window = world.system<engine::RenderSystem>()->settings();
    // At start-up, as the game's set-up does; a window mode on the command
    // line wins over the stored one.
    MenuButtonEvents::restore_window_options(world, true);
    // Passing true holds back only the stored window mode; the frame cap is restored all the same.
    EXPECT_FALSE(window.fullscreen);
    EXPECT_EQ(window.frame_cap, 144);
    MenuButtonEvents::restore_window_options(world, false);
    EXPECT_TRUE(window.fullscreen);
    open_menu();
    tap("OPEN_OPTIONS");
    EXPECT_TRUE(menu().fullScreenButton->is_on());
    EXPECT_EQ(menu().frameCapText->text, "144");

    tap("FullScreenToggleButtonEvent");
    EXPECT_FALSE(window.fullscreen);
    EXPECT_EQ(store->get_int(keys::fullscreen, -1), 0);
    // 144 -> 240 -> the display's rate -> 30.
    for (const char* shown : {"240", "AS THE DISPLAY", "30"}) {
        tap("FrameCapButtonEvent");
        EXPECT_EQ(menu().frameCapText->text, shown);
    }
    EXPECT_EQ(window.frame_cap, 30);
    EXPECT_EQ(store->get_int(keys::frame_cap, -1), 30);
    // F11 flips the window's setting wherever the player is; it is saved too.
    window.fullscreen = true;
    // The setting was changed directly, without the menu's toggle. One frame is enough for the
    // change to be noticed, stored and written to the file.
    frames(1);
    EXPECT_EQ(store->get_int(keys::fullscreen, -1), 1);
    engine::PrefStore reread(store->path());
    reread.load();
    EXPECT_EQ(reread.get_int(keys::fullscreen, -1), 1);
    EXPECT_EQ(reread.get_int(keys::frame_cap, -1), 30);

    // A stored cap that makes no sense follows the display, with a warning.
    store->set_int(keys::frame_cap, 3);
    MenuButtonEvents::restore_window_options(world, false);
    // 0 is the setting for following the display, so the stored 3 was not passed on.
    EXPECT_EQ(window.frame_cap, 0);
}

TEST_F(MenuTest, PlaysItsOwnCalmTrackOnALoopWhenMusicIsOn) {
    open_menu();
    engine::AudioSource* music = menu().MusicMenu.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name(), "music_menu");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->is_playing());

    store->set_int(keys::music_enabled, 0);
    open_menu();
    // Looks the source up again, since the pointer in music belongs to the menu that was loaded
    // before.
    EXPECT_FALSE(menu().MusicMenu->is_playing());
}
