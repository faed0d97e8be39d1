// SPDX-License-Identifier: MIT
// The HUD bars, the speed bonus, the camera shake and the in-level texts.
#include "LevelFixture.hpp"
#include "ScopedSettings.hpp"
#include "level/InGameTexts.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/TankController.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

// SetUp leaves the level at its start screen, so a test that needs a running game calls play()
// first.
class GameManagerTest : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        start_level();
    }
    // The 1.5 seconds let the black cover go before the start button is tapped.
    void play() {
        seconds(1.5);
        tap("ButtonStartGame");
    }
    // Stops where frame_count % n is 1, for 20 at 21, 41 and so on, running no frame if already
    // there. n must be above 1: a remainder by 1 is 0 and the loop would not end.
    void to_frame_after_multiple_of(int n) {
        while (world.time().frame_count % static_cast<std::uint64_t>(n) != 1) frames(1);
    }
};

}  // namespace

TEST_F(GameManagerTest, BarsAndTankSpeedLagToTheNextMultipleOf20) {
    play();
    to_frame_after_multiple_of(20);
    player_state().ALL_LIFE_BAR = -6.0f;  // below 0 is possible
    player_state().ALL_ARMOR_BAR = kFullBar;
    player_state().IsSpeedBonus = true;
    // From a count such as 21, 18 frames lead to 39, where bars and speed still hold their old
    // values; the next frame reaches 40 and copies them.
    frames(18);
    EXPECT_EQ(manager().LIFE_BAR->fill_amount, 1.0f);
    EXPECT_EQ(manager().ARMOR_BAR->fill_amount, 0.0f);
    EXPECT_NE(player_state().tankMoveSpeedStatic, 400.0f);
    frames(1);
    // -6 of a full bar of 30 gives -0.2: the fill is not clamped at zero.
    EXPECT_FLOAT_EQ(manager().LIFE_BAR->fill_amount, -0.2f);
    EXPECT_EQ(manager().ARMOR_BAR->fill_amount, 1.0f);
    EXPECT_EQ(player_state().tankMoveSpeedStatic, 400.0f);
}

TEST_F(GameManagerTest, SpeedBonusRunsTenSecondsOfGameTimeAndIsNotExtended) {
    play();
    player_state().IsSpeedBonus = true;
    frames(1);
    EXPECT_TRUE(manager().BonusSpeed->active_self());
    EXPECT_EQ(manager().BonusSpeedImageBar->fill_amount, 1.0f);
    seconds(5.0);
    player_state().IsSpeedBonus = true;  // a second pickup
    EXPECT_NEAR(manager().BonusSpeedImageBar->fill_amount, 0.5f, 0.01f);
    key(engine::Key::Escape);
    seconds(3.0);  // paused: the countdown stands
    // About 4.97 of the 10 seconds remain, so neither the second pickup nor the three paused
    // seconds changed the countdown. Another 4.9 seconds leave it just above zero and 0.2 more end
    // it.
    EXPECT_NEAR(manager().TimeSpeedBonus, 4.97f, 0.05f);
    key(engine::Key::Escape);
    seconds(4.9);
    EXPECT_TRUE(player_state().IsSpeedBonus);
    seconds(0.2);
    EXPECT_FALSE(player_state().IsSpeedBonus);
    EXPECT_FALSE(manager().BonusSpeed->active_self());
    EXPECT_EQ(manager().TimeSpeedBonus, GameManager::speed_bonus_seconds);
    // The speed is copied only on frame counts divisible by 20, so it may drop to 250 a little
    // after the bonus ends.
    seconds(0.4);
    EXPECT_EQ(player_state().tankMoveSpeedStatic, 250.0f);
}

TEST_F(GameManagerTest, ShakeLasts12Or13FramesAtHeight12) {
    play();
    engine::GameObject* cam = find("Cameramy");
    ASSERT_NE(cam, nullptr);
    // Requested while paused: waits for the resume, then plays out.
    key(engine::Key::Escape);
    level_state().SNAKE_MODE = 1;
    frames(10);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 11.5f);
    key(engine::Key::Escape);  // the resume frame already shakes
    int shaken = 1;
    // The height is checked before each further frame, so the frame that ends the shake is counted
    // but not measured. The bound of 60 keeps an endless shake from hanging the test.
    while (level_state().SNAKE_MODE == 1 && shaken < 60) {
        EXPECT_FLOAT_EQ(cam->transform().position().y, 12.0f);
        frames(1);
        ++shaken;
    }
    EXPECT_TRUE(shaken == 12 || shaken == 13) << shaken;
    EXPECT_EQ(manager().TimerSnake, 0.0f);
}

// The shake setting scales each offset, and the same draws are made at every
// setting, so a reduced shake never changes what happens after it.
TEST_F(GameManagerTest, ReducedShakeScalesTheSameOffsetsAndOffLeavesTheCameraStill) {
    treadfire::testing::ScopedSettings settings;
    play();
    frames(2);
    engine::GameObject* cam = find("Cameramy");
    ASSERT_NE(cam, nullptr);
    // Without its follow the camera moves by the shake alone.
    cam->get_component<LooK_AT_PLAYER>()->set_enabled(false);
    struct Result {
        glm::vec3 moved;
        float next_draw;
    };
    // Reseeding gives each run the same draws. The move is measured from where this run began, as
    // the camera is not put back in between, and the draw made afterwards shows how far the run
    // advanced the random source.
    auto shake = [&](CameraShake s) {
        settings->shake = s;
        world.random().seed(42);
        const glm::vec3 from = cam->transform().position();
        level_state().SNAKE_MODE = 1;
        while (level_state().SNAKE_MODE == 1) frames(1);
        return Result{cam->transform().position() - from, world.random().range(0.0f, 1.0f)};
    };
    const Result full = shake(CameraShake::Full), half = shake(CameraShake::Half),
                 off = shake(CameraShake::Off);
    EXPECT_GT(std::abs(full.moved.x) + std::abs(full.moved.z), 0.01f);
    EXPECT_NEAR(half.moved.x, full.moved.x * 0.5f, 1e-4f);
    EXPECT_NEAR(half.moved.z, full.moved.z * 0.5f, 1e-4f);
    EXPECT_EQ(off.moved, glm::vec3(0.0f));
    // Equal next draws mean that each setting used up the same stretch of random numbers, even
    // Off, which moved nothing.
    EXPECT_EQ(half.next_draw, full.next_draw);
    EXPECT_EQ(off.next_draw, full.next_draw);
}

TEST_F(GameManagerTest, InLevelTextsFollowTheSavedLanguage) {
    ASSERT_EQ(manager().TextInGame.size(), in_game_text_count);
    for (int language : {1, 0, 5}) {
        store->set_int("PEREVOD_TEXT", language);
        reload();
        const int shown = language == 5 ? 0 : language;  // no file for 5: English
        EXPECT_EQ(game_settings().PEREVOD, language);
        for (std::size_t i = 0; i < in_game_text_count; ++i) {
            auto* t = manager().TextInGame[i].get();
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, in_game_text(i, shown)) << i;
            EXPECT_NE(t->text, "") << i;
        }
        // The pause, win and game-over panels say the same way out.
        EXPECT_EQ(manager().TextInGame[3]->text, manager().TextInGame[7]->text);
        EXPECT_EQ(manager().TextInGame[10]->text, manager().TextInGame[7]->text);
    }
    store->set_int("PEREVOD_TEXT", 1);
    reload();
    // The loop above compares with in_game_text itself, so a wrong table would still match; these
    // literals pin some texts of language 1.
    EXPECT_EQ(manager().TextInGame[11]->text, "НАЖМИТЕ НА ЭКРАН");
    EXPECT_EQ(manager().TextInGame[1]->text, "ВЕРНУТЬСЯ В ИГРУ");
    EXPECT_EQ(manager().TextInGame[7]->text, "ВЫЙТИ В МЕНЮ");
    EXPECT_EQ(manager().TextInGame[5]->text, "УРОВЕНЬ ЗАВЕРШЕН!");
}

TEST_F(GameManagerTest, StartHookCopiesTheForestLocks) {
    store->set_int("LEVEL_5", 0);
    // This 0 goes into the copy in memory while the store has no LEVEL_3, so the reload must
    // replace it with 1; a hook that skipped absent keys could leave the level open.
    MenuButtonEvents::LEVELS(world, 3) = 0;
    reload();
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 5), 0);
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 3), 1);  // absent: locked
    EXPECT_EQ(MenuButtonEvents::LEVELS(world, 21), 1);
}
