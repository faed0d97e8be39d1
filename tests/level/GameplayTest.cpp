// SPDX-License-Identifier: MIT
// The level's state machine: the state table, pause and resume, the endings
// and their panels, the stop-time timer and the rewarded respawn.
#include <functional>

#include "LevelFixture.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "level/LevelState.hpp"
#include "player/LooK_AT_PLAYER.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

// Each test begins with the level at its start screen, in state None. The helpers take it on from
// there: reach() and win() call the level's methods directly and at once, while lose() and
// respawn_by_video() also wait out the panels and the video, so those two can be chained.
class GameplayTest : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        start_level();
    }
    // Expects a freshly loaded level. The other states are entered through Playing, as a pause
    // needs a running game; GameOver is entered as a loss whose panel is still to come when this
    // returns.
    void reach(GameState s) {
        // A fresh level already stands in None. This does not lead back to it from another state.
        if (s == GameState::None) return;
        gameplay().StartGameOn();
        if (s == GameState::Paused) gameplay().PauseButton();
        if (s == GameState::GameOver) gameplay().SetGameOver(false, 1.5f);
        frames(1);
    }
    // Both values are needed: the quota must be closed (FinishLevel 1) and no enemy left
    // (ENEMY_ALL 0) for DecreaseEnemiesCount() to end the level. They are set by hand, so no enemy
    // has to be spawned and shot.
    void win() {
        level_state().ENEMY_ALL = 0;
        level_state().FinishLevel = 1;
        gameplay().DecreaseEnemiesCount();
    }
    // The player's tank is destroyed and the game-over panel comes up.
    void lose() {
        // The old tank has to go, or a respawn would leave two objects tagged Player. A second
        // loss in one test finds the respawned tank here.
        if (engine::GameObject* tank = world.find_with_tag("Player")) world.destroy(tank);
        gameplay().SetGameOver(false, 1.5f);
        // Covers the 2 seconds before the panel appears and the clip after it, at whose end time
        // stops. The assertion makes sure of that freeze; if it fails it leaves only this helper,
        // and the calling test runs on.
        seconds(2.6);
        ASSERT_EQ(time_scale(), 0.0f);
    }
    // From the game-over panel: the offer, then a video watched to its end.
    void respawn_by_video() {
        tap("MenuRewardedVorrazhdenieZaReklamu");
        // Opening the offer hides the game-over buttons, so a later loss has to bring them back.
        EXPECT_FALSE(gameplay().LoseButtons->active_self());
        tap("ADS_RV");
        ASSERT_TRUE(ads().card().visible());
        seconds(5.5);  // real time: the video plays to its end while the level is frozen
    }
};

}  // namespace

TEST_F(GameplayTest, StateTable) {
    struct Row {
        GameState from;
        const char* event;
        std::function<void(GameplayTest&)> act;
        GameState to;
    };
    // The actions take the fixture as a parameter and capture nothing, so a row can hold any of
    // them. Some go through a button's handler or a key, others call the state machine directly.
    auto start = [](GameplayTest& t) { t.gameplay().StartGameOn(); };
    auto pause_button = [](GameplayTest& t) { t.gameplay().PauseButton(); };
    auto escape = [](GameplayTest& t) { t.key(engine::Key::Escape); };
    auto resume = [](GameplayTest& t) { t.buttons().ResumeButtonEvent(); };
    auto won = [](GameplayTest& t) { t.win(); };
    auto lost = [](GameplayTest& t) { t.gameplay().SetGameOver(false, 1.5f); };
    auto respawn = [](GameplayTest& t) { t.gameplay().PlayerSpawnNew(); };
    auto hold = [](GameplayTest& t) { t.gameplay().PauseStartGame(); };
    auto restart = [](GameplayTest& t) { t.gameplay().RestartStartGame(); };
    auto set_over = [](GameplayTest& t) { t.gameplay().SetGameState(GameState::GameOver); };
    using S = GameState;
    // Escape toggles between Playing and Paused, while PauseButton only pauses and does nothing in
    // Paused. A win counts even before the start button, and a loss even during a pause. Out of
    // GameOver these rows show two ways: PlayerSpawnNew to Playing and RestartStartGame to None.
    const Row rows[] = {
        {S::None, "StartGameOn", start, S::Playing},
        {S::None, "PauseButton", pause_button, S::None},
        {S::None, "Escape", escape, S::None},
        {S::Playing, "StartGameOn", start, S::Playing},
        {S::Playing, "PauseButton", pause_button, S::Paused},
        {S::Playing, "Escape", escape, S::Paused},
        {S::Paused, "Escape", escape, S::Playing},
        {S::Paused, "ResumeButtonEvent", resume, S::Playing},
        {S::Paused, "PauseButton", pause_button, S::Paused},
        {S::None, "win", won, S::GameOver},
        {S::Playing, "win", won, S::GameOver},
        {S::Paused, "loss", lost, S::GameOver},
        {S::GameOver, "Escape", escape, S::GameOver},
        {S::GameOver, "win", won, S::GameOver},
        {S::GameOver, "loss", lost, S::GameOver},
        {S::GameOver, "PlayerSpawnNew", respawn, S::Playing},
        {S::Playing, "PauseStartGame", hold, S::None},
        {S::GameOver, "RestartStartGame", restart, S::None},
        {S::Paused, "SetGameState", set_over, S::GameOver},
    };
    for (const Row& r : rows) {
        // A new level for each row, so that endings and panels still pending from the row before
        // cannot act on this one.
        reload();
        reach(r.from);
        // Checks the starting state first, so a failure to get there is not reported as a wrong
        // transition.
        ASSERT_EQ(gameplay().getGameState(), r.from) << game_state_name(r.from);
        r.act(*this);
        frames(1);
        EXPECT_EQ(gameplay().getGameState(), r.to)
            << game_state_name(r.from) << " + " << r.event << " -> " << game_state_name(r.to);
    }
}

TEST_F(GameplayTest, WaitsAtTheStartScreenUntilTheStartButton) {
    EXPECT_EQ(gameplay().getGameState(), GameState::None);
    EXPECT_EQ(time_scale(), 1.0f);  // time runs; the tanks wait for the state
    EXPECT_EQ(gameplay().startText->text, "TAP ON THE SCREEN");
    EXPECT_TRUE(gameplay().startText->enabled());
    seconds(1.5);  // the black cover has gone
    // The cover must be gone before the tap below can be expected to reach the start button.
    EXPECT_EQ(find("StartBlackScreen"), nullptr);
    tap("ButtonStartGame");
    EXPECT_TRUE(gameplay().isPlaying());
    EXPECT_FALSE(gameplay().startText->enabled());
    EXPECT_FALSE(gameplay().ButtonStartGame->active_self());
    EXPECT_EQ(level_state().START_MUSIC, 1);
    EXPECT_EQ(level_state().PAUSE_GAME, 0);
}

TEST_F(GameplayTest, PauseAndResumeByEscapeButtonsAndFocusLoss) {
    seconds(1.5);
    tap("ButtonStartGame");
    auto* audio = world.system<engine::AudioSystem>();
    // A pause is several things that must change together: the state, the PAUSE_GAME flag, the
    // time scale, the sound and the panels. Each way of pausing is held to the same list, and
    // expect_playing checks its reverse.
    auto expect_paused = [&](const char* how) {
        EXPECT_EQ(gameplay().getGameState(), GameState::Paused) << how;
        EXPECT_EQ(level_state().PAUSE_GAME, 1) << how;
        EXPECT_EQ(time_scale(), 0.0f) << how;
        EXPECT_TRUE(audio->paused()) << how;
        EXPECT_FALSE(gameplay().INGAME_PANEL->active_self()) << how;
        EXPECT_FALSE(gameplay().UI_PLAYER_TANK->active_self()) << how;
        EXPECT_TRUE(visible("ResumeButtonEvent")) << how;
    };
    auto expect_playing = [&](const char* how) {
        EXPECT_TRUE(gameplay().isPlaying()) << how;
        EXPECT_EQ(level_state().PAUSE_GAME, 0) << how;
        EXPECT_EQ(time_scale(), 1.0f) << how;
        EXPECT_FALSE(audio->paused()) << how;
        EXPECT_TRUE(gameplay().INGAME_PANEL->active_self()) << how;
        EXPECT_TRUE(gameplay().UI_PLAYER_TANK->active_self()) << how;
        EXPECT_FALSE(visible("ResumeButtonEvent")) << how;
    };
    ASSERT_TRUE(gameplay().UI_PLAYER_TANK);  // found again by the frame hook

    key(engine::Key::Escape);
    expect_paused("escape");
    key(engine::Key::Escape);
    expect_playing("escape again");
    // Escape switches the pause panel off, whereas the resume button further down leaves it active
    // with its alpha at 0. Code that asks whether the game is paused therefore cannot go by the
    // panel.
    EXPECT_FALSE(gameplay().PAUSE_panel->active_self());

    tap("PauseButton");
    expect_paused("pause button");
    tap("ResumeButtonEvent");
    expect_playing("resume button");
    // The pause menu stays active, transparent and letting presses through.
    EXPECT_TRUE(gameplay().PAUSE_panel->active_self());
    EXPECT_EQ(gameplay().pausePanel->alpha, 0.0f);

    input().push_focus_lost();
    frames(1);
    expect_paused("focus lost");
    seconds(3);
    EXPECT_EQ(gameplay().getGameState(), GameState::Paused);  // never resumes by itself
}

TEST_F(GameplayTest, FocusLossAtTheStartScreenDoesNothing) {
    // In None there is no running game to pause, so the event must leave both the state and the
    // time scale alone.
    input().push_focus_lost();
    frames(2);
    EXPECT_EQ(gameplay().getGameState(), GameState::None);
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(GameplayTest, WinShowsTheLevelCompletedPanelTwoSecondsLaterThenFreezes) {
    reach(GameState::Playing);
    level_state().ENEMY_ALL = 1;  // another enemy still alive
    level_state().FinishLevel = 1;
    // The quota is closed but one enemy lives, so this call must not end the level.
    gameplay().DecreaseEnemiesCount();
    frames(1);
    EXPECT_TRUE(gameplay().isPlaying());

    win();
    EXPECT_TRUE(gameplay().isEnded());
    EXPECT_EQ(level_state().START_MUSIC, 0);
    // The checks at 1.9 and 2.05 seconds enclose the 2 second wait. PAUSE_GAME rises with the
    // panel and not with the win itself; time stops later still, between 2.05 and 2.45 seconds.
    seconds(1.9);
    EXPECT_FALSE(gameplay().WINS_panel->active_self());
    EXPECT_EQ(level_state().PAUSE_GAME, 0);
    seconds(0.15);
    EXPECT_TRUE(gameplay().WINS_panel->active_self());
    EXPECT_FALSE(gameplay().GAMEOVER_panel->active_self());
    EXPECT_EQ(level_state().PAUSE_GAME, 1);
    EXPECT_FALSE(gameplay().UI_PLAYER_TANK->active_self());
    EXPECT_EQ(time_scale(), 1.0f);  // until the panel's clip has played
    seconds(0.4);
    EXPECT_EQ(time_scale(), 0.0f);
    EXPECT_EQ(gameplay().winPanel->alpha, 1.0f);
    EXPECT_TRUE(visible("NEXTLEVEL_UP"));
    EXPECT_FALSE(gameplay().ingamePanel->blocks_raycasts);
}

TEST_F(GameplayTest, EndingsReplaceAndIgnoreEachOther) {
    struct Case {
        const char* name;
        bool first_win;
        bool second_win;
        bool win_panel;  // which panel is shown in the end
    };
    const Case cases[] = {
        {"loss replaces a win in progress", true, false, false},
        {"a win after a loss is ignored", false, true, false},
        {"a second loss restarts the wait", false, false, false},
    };
    // The first ending comes at 0 s and the second at 1 s. At 2.2 s the first wait is over: a
    // second loss has restarted it, so no panel shows yet, while an ignored win leaves the first
    // loss's panel up. At 3.2 s the second wait is over too, and each case must end on the
    // game-over panel.
    for (const Case& c : cases) {
        reload();
        reach(GameState::Playing);
        c.first_win ? win() : gameplay().SetGameOver(false, 1.5f);
        seconds(1.0);
        c.second_win ? win() : gameplay().SetGameOver(false, 1.5f);
        seconds(1.2);  // past the first call's 2 s
        const bool restarted = !c.second_win;
        EXPECT_EQ(gameplay().GAMEOVER_panel->active_self(), !restarted) << c.name;
        seconds(1.0);  // past the second call's 2 s
        EXPECT_TRUE(gameplay().GAMEOVER_panel->active_self()) << c.name;
        EXPECT_EQ(gameplay().WINS_panel->active_self(), c.win_panel) << c.name;
        EXPECT_EQ(gameplay().winPanel->alpha, 0.0f) << c.name;
        seconds(0.5);
        EXPECT_EQ(time_scale(), 0.0f) << c.name;
        EXPECT_TRUE(visible("RestartButtonEvent")) << c.name;
    }
}

TEST_F(GameplayTest, StopTimeLastsTenSecondsAndALaterPickupIsCutShort) {
    reach(GameState::Playing);
    // False means that time is stopped for the enemies' side of the game, and the timer sets the
    // flag back to true. The checks at 9.9 and 10.1 seconds enclose its 10 seconds.
    gameplay().BonusStopTime = false;
    seconds(9.9);
    EXPECT_FALSE(gameplay().BonusStopTime);
    seconds(0.2);
    EXPECT_TRUE(gameplay().BonusStopTime);
    // The sequences started during the first freeze are still pending.
    gameplay().BonusStopTime = false;
    frames(2);
    // A pending sequence from the first freeze sets the flag again, so this pickup lasts two
    // frames at most and not ten seconds.
    EXPECT_TRUE(gameplay().BonusStopTime);
}

TEST_F(GameplayTest, RewardedVideoGivesANewTankAtTheStartPositionOnce) {
    TF_SKIP_WITHOUT_ADS();
    seconds(1.5);
    tap("ButtonStartGame");
    // With the marker gone, the respawn cannot look the position up in the scene and must use one
    // remembered from the start.
    ASSERT_EQ(find("StartPlayerPosition"), nullptr);  // the marker removed itself
    ASSERT_NE(world.find_with_tag("Player"), nullptr);
    // Both bars are emptied so that the checks below can tell them apart: the respawn fills life
    // again but leaves armour at 0.
    player_state().ALL_LIFE_BAR = -4.0f;
    player_state().ALL_ARMOR_BAR = 0.0f;
    lose();
    respawn_by_video();

    EXPECT_TRUE(gameplay().isPlaying());
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(level_state().PAUSE_GAME, 0);
    EXPECT_EQ(level_state().START_MUSIC, 1);
    auto tanks = world.find_all_with_tag("Player");
    ASSERT_EQ(tanks.size(), 1u);
    glm::vec3 p = tanks[0]->transform().position();
    EXPECT_FLOAT_EQ(p.x, level.start.x);
    EXPECT_FLOAT_EQ(p.y, 0.525f);
    EXPECT_FLOAT_EQ(p.z, level.start.z);
    // The camera must follow the new tank, as the one it followed before was destroyed.
    EXPECT_EQ(gameplay().cameraLook->Player.get(), tanks[0]);
    EXPECT_EQ(player_state().ALL_LIFE_BAR, kFullBar);
    EXPECT_EQ(gameplay().LIFE_BAR->fill_amount, 1.0f);
    EXPECT_EQ(gameplay().ARMOR_BAR->fill_amount, 0.0f);
    EXPECT_FALSE(gameplay().GAMEOVER_panel->active_self());
    EXPECT_TRUE(gameplay().INGAME_PANEL->active_self());
    EXPECT_EQ(gameplay().GetRewardedNewTank, 1);
    EXPECT_FALSE(gameplay().ButtonRewardedNewTAnk->interactable);
}

TEST_F(GameplayTest, ALossAfterTheRespawnShowsTheGameOverButtons) {
    TF_SKIP_WITHOUT_ADS();
    seconds(1.5);
    tap("ButtonStartGame");
    lose();
    respawn_by_video();
    ASSERT_TRUE(gameplay().isPlaying());
    // The second loss runs with the single respawn spent. Its panel must show the restart and exit
    // buttons again, although opening the offer had hidden them.
    lose();
    EXPECT_TRUE(visible("RestartButtonEvent"));
    EXPECT_TRUE(visible("ExitButtonEvent"));
    // The respawn is used up: no offer, no dead button.
    EXPECT_FALSE(visible("MenuRewardedVorrazhdenieZaReklamu"));
    EXPECT_FALSE(visible("ADS_RV"));
    tap("RestartButtonEvent");
    frames(2);
    EXPECT_TRUE(buttons().LOADING_PANEl->active_self());
}

class NoAdNetworkGameplayTest : public GameplayTest {
public:
    // Set in the constructor because gtest runs it before SetUp(), which starts the level.
    NoAdNetworkGameplayTest() { ad_network = false; }
};

TEST_F(NoAdNetworkGameplayTest, TheOfferIsAPlainContinueOnce) {
    seconds(1.5);
    tap("ButtonStartGame");
    lose();
    ASSERT_TRUE(visible("MenuRewardedVorrazhdenieZaReklamu"));
    EXPECT_EQ(world.find("MenuRewardedVorrazhdenieZaReklamu")
                  ->find_child("Text")
                  ->get_component<engine::Text>()
                  ->text,
              "\u25b6  CONTINUE");
    tap("MenuRewardedVorrazhdenieZaReklamu");
    // No video to watch: the new tank comes at once.
    EXPECT_FALSE(ads().card().visible());
    EXPECT_FALSE(gameplay().MenuSelectRewardeVideoNewPlayer->game_object().active_self());
    EXPECT_TRUE(gameplay().isPlaying());
    EXPECT_EQ(time_scale(), 1.0f);
    // The old tank was destroyed in lose(), so a count of one means that exactly one new tank
    // came.
    EXPECT_EQ(world.find_all_with_tag("Player").size(), 1u);
    EXPECT_EQ(gameplay().GetRewardedNewTank, 1);
    lose();
    EXPECT_TRUE(visible("RestartButtonEvent"));
    EXPECT_FALSE(visible("MenuRewardedVorrazhdenieZaReklamu"));
    gameplay().MenuRewardedVorrazhdenieZaReklamu();  // used up, whatever calls it
    EXPECT_FALSE(gameplay().isPlaying());
}

TEST_F(GameplayTest, RewardedVideoEventsWriteTheirDebugLines) {
    TF_SKIP_WITHOUT_ADS();
    engine::Log::set_capture(true);
    // Lines captured earlier are dropped, so the matches below come from this test's own requests.
    engine::Log::clear_captured();
    set_engine_ads_mode(world, "none");
    gameplay().ADS_RV();  // nothing ready: nothing happens
    // Each request gets a frame before the mode changes, so "none" yields the failure line and
    // "ready" the loaded line. Loading alone must not open the card.
    ads().cache(engine::AdNetwork::rewarded_video);
    frames(1);
    set_engine_ads_mode(world, "ready");
    ads().cache(engine::AdNetwork::rewarded_video);
    frames(1);
    std::string log = engine::Log::captured();
    engine::Log::set_capture(false);
    EXPECT_NE(log.find("video failed"), std::string::npos) << log;
    EXPECT_NE(log.find("video loaded"), std::string::npos) << log;
    EXPECT_FALSE(ads().card().visible());
}

TEST_F(GameplayTest, EnemyCounterShowsEnemiesAliveEvery25thFrame) {
    while (world.time().frame_count % 25 != 1) frames(1);
    level_state().ENEMY_ALL = 7;
    // The count stands just after a multiple of 25, say 26: 23 frames lead to 49 with the old
    // text, and the next one reaches 50 and writes the 7.
    frames(23);
    EXPECT_EQ(gameplay().enemyCounterText->text, "0");
    frames(1);
    EXPECT_EQ(gameplay().enemyCounterText->text, "7");
}
