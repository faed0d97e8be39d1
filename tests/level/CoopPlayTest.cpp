// SPDX-License-Identifier: MIT
// Two players in one level: a tank each, their own devices and halves of
// the screen, their own bonuses, coming back after a loss while the other
// lives, the level lost only when both are down, and the camera framing
// the pair.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "bonuses/BonusKind.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "engine/app/StateDump.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/CoopPlay.hpp"
#include "level/PrefKeys.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/TankController.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;
using engine::Key;

namespace {

struct CoopTest : treadfire::testing::LevelFixture {
    CoopTest() {
        level.tank = content::player_tank_template();
        game_settings().players = 2;
    }
    ~CoopTest() override { game_settings().players = 1; }

    // Starts the level and presses its start button.
    void play() {
        start_level();
        seconds(1.5);  // past the black cover
        key(Key::Space);
        frames(4);
        ASSERT_TRUE(gameplay().isPlaying());
    }
    TankController* tank(int player) { return CoopPlay::of(world)->tank_of(player); }
    glm::vec3 at(int player) { return tank(player)->transform().position(); }
    // What the player's devices ask of the tank (the hull's velocity also
    // takes the other tank's pushes).
    glm::vec3 drive(int player) { return tank(player)->body_direction(); }
    void destroy(int player) { tank(player)->AddDamage(1000); }
    bool lost() { return gameplay().getGameState() == GameState::GameOver; }
};

}  // namespace

TEST_F(CoopTest, BothTanksStartBesideEachOtherWithTheirOwnState) {
    play();
    ASSERT_TRUE(tank(0) && tank(1));
    EXPECT_NEAR(glm::distance(at(0), at(1)), CoopPlay::beside, 1e-3f);
    EXPECT_EQ(level_state().players.size(), 2u);
    tank(1)->AddDamage(4);
    EXPECT_FLOAT_EQ(player_state(1).ALL_LIFE_BAR, kFullBar - 4);
    EXPECT_FLOAT_EQ(player_state(0).ALL_LIFE_BAR, kFullBar) << "the hit was the second's";
    // The dump keeps the first player's keys and marks the second's.
    const std::string dump = engine::dump_state(world);
    EXPECT_NE(dump.find("\"GameManager.ALL_LIFE_BAR\": 30"), std::string::npos);
    EXPECT_NE(dump.find("\"GameManager.ALL_LIFE_BAR_P2\": 26"), std::string::npos);
}

TEST_F(CoopTest, ADestroyedTankComesBackAtTheStartAfterFiveSecondsWhileTheOtherLives) {
    play();
    const glm::vec3 start = at(1);
    // Away from the start, then destroyed.
    input().push_key(Key::Up, true);
    seconds(1.0);
    input().push_key(Key::Up, false);
    frames(2);
    ASSERT_GT(glm::distance(at(1), start), 1.0f);
    destroy(1);
    frames(2);
    EXPECT_FALSE(tank(1));
    EXPECT_FALSE(lost()) << "the first player still plays";
    seconds(CoopPlay::respawn_seconds - 0.2);
    EXPECT_FALSE(tank(1));
    seconds(0.4);
    ASSERT_TRUE(tank(1));
    EXPECT_NEAR(glm::distance(at(1), start), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(player_state(1).ALL_LIFE_BAR, kFullBar);

    // The first player's loss works the same way.
    destroy(0);
    seconds(CoopPlay::respawn_seconds + 0.2);
    EXPECT_TRUE(tank(0));
    EXPECT_FALSE(lost());
}

TEST_F(CoopTest, BothDownAtOnceLosesAndTheRewardedRespawnBringsBothBack) {
    play();
    destroy(1);
    seconds(2.0);  // the second still waits to come back
    destroy(0);
    frames(2);
    EXPECT_TRUE(lost());
    seconds(CoopPlay::respawn_seconds);
    EXPECT_FALSE(tank(1)) << "nobody comes back into a lost level";

    gameplay().PlayerSpawnNew();
    frames(2);
    EXPECT_TRUE(tank(0));
    EXPECT_TRUE(tank(1));
    EXPECT_TRUE(gameplay().isPlaying());
}

// The keyboard's halves each drive their own tank; the arrows no longer
// drive the first.
TEST_F(CoopTest, EachPlayerDrivesWithTheirOwnKeys) {
    struct Case {
        Key key;
        int player;
        glm::vec3 way;
    };
    const Case cases[] = {
        {Key::W, 0, {0, 0, 1}},     {Key::D, 0, {1, 0, 0}},     {Key::Up, 1, {0, 0, 1}},
        {Key::Left, 1, {-1, 0, 0}}, {Key::Down, 1, {0, 0, -1}},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::key_name(c.key));
        input().push_key(c.key, true);
        frames(3);
        EXPECT_EQ(drive(c.player), c.way);
        EXPECT_EQ(drive(1 - c.player), glm::vec3(0.0f));
        input().push_key(c.key, false);
        frames(3);
    }
    // Each fire key shoots its own gun.
    const int shots0 = tank(0)->cannon->shots_left(), shots1 = tank(1)->cannon->shots_left();
    key(Key::Enter);
    frames(2);
    EXPECT_EQ(tank(0)->cannon->shots_left(), shots0);
    EXPECT_EQ(tank(1)->cannon->shots_left(), shots1 - 1);
}

// With two pads each player has the one in their place: the first plugged
// in is the first player's.
TEST_F(CoopTest, EachPadDrivesItsOwnPlayersTank) {
    play();
    input().push_pad_added(7);
    input().push_pad_added(3);
    frames(1);
    for (int pad : {7, 3}) {
        const int player = pad == 7 ? 0 : 1;
        SCOPED_TRACE(player);
        input().push_pad_axis(pad, engine::PadAxis::LeftX, 1.0f);
        frames(3);
        EXPECT_EQ(drive(player), glm::vec3(1, 0, 0));
        EXPECT_EQ(drive(1 - player), glm::vec3(0.0f));
        input().push_pad_axis(pad, engine::PadAxis::LeftX, 0.0f);
        frames(3);
    }
}

// A tap is the player's whose half of the screen it lands on; a click is
// always the first player's.
TEST_F(CoopTest, TapsFireForThePlayerWhoseHalfTheyLandOn) {
    struct Case {
        const char* what;
        float x;  // screen fraction
        bool mouse;
        int fires;
    };
    const Case cases[] = {
        {"tap left", 0.3f, false, 0},
        {"tap right", 0.7f, false, 1},
        {"click right", 0.7f, true, 0},
    };
    play();
    const glm::vec2 size(world.screen_size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before[2] = {tank(0)->cannon->shots_left(), tank(1)->cannon->shots_left()};
        const glm::vec2 px(c.x * size.x, 0.45f * size.y);
        if (c.mouse) {
            input().push_mouse_move(px);
            input().push_mouse_button(true, px);
            frames(1);
            input().push_mouse_button(false, px);
        } else {
            input().push_touch_down(3, px);
            frames(1);
            input().push_touch_up(3);
        }
        frames(2);
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(tank(p)->cannon->shots_left(), before[p] - (p == c.fires ? 1 : 0))
                << "player " << p + 1;
        seconds(1.5);  // the guns load again
    }
}

TEST_F(CoopTest, ABonusActsOnTheTankThatTookIt) {
    play();
    auto& pickup =
        world.spawn(content::bonus_pickup_template(kind_number(BonusKind::Shield)), {20, 0.5f, 20});
    frames(1);
    engine::GameObject* collector = nullptr;
    for (engine::Transform* c : tank(1)->transform().children())
        if (c->game_object().compare_tag("BonusTriggers")) collector = &c->game_object();
    ASSERT_TRUE(collector);
    pickup.get_component<Bonus_Scr>()->on_trigger_enter(
        *collector->get_component<engine::Collider>());
    EXPECT_TRUE(player_state(1).IsArmorTank);
    EXPECT_FALSE(player_state(0).IsArmorTank);
    EXPECT_FLOAT_EQ(player_state(1).ALL_ARMOR_BAR, kFullBar);
}

// A pair's win is kept apart from the records of players alone.
TEST_F(CoopTest, APairsWinKeepsItsOwnStarsAndBestTime) {
    level.record_level = "forest_01";
    level.end_after = 1.0f;
    play();
    seconds(4.0);
    ASSERT_TRUE(lost() || gameplay().getGameState() == GameState::GameOver);
    EXPECT_GT(engine::prefs().get_float(keys::level_best_time("coop_forest_01"), 0.0f), 0.0f);
    EXPECT_EQ(engine::prefs().get_float(keys::level_best_time("forest_01"), 0.0f), 0.0f);
}

// How far the camera backs away: not for a pair close together, enough for
// one far apart, never past what shows the whole arena.
TEST(CoopCameraTest, ZoomFramesThePairAndNeverPassesTheArena) {
    struct Case {
        const char* what;
        glm::vec2 spread, arena;
        float low, high;
    };
    // The level camera: 11.5 up, 8.5 behind, 60 degrees, 16:9.
    const Case cases[] = {
        {"side by side", {1.4f, 0.0f}, {40, 40}, 1.0f, 1.0f},
        {"across the arena", {30.0f, 0.0f}, {40, 40}, 1.2f, 1.3f},
        {"far along the ground", {0.0f, 30.0f}, {40, 40}, 1.6f, 1.9f},
        {"further than the arena", {80.0f, 80.0f}, {40, 40}, 1.0f, 99.0f},
    };
    const float whole =
        LooK_AT_PLAYER::zoom_for({1e6f, 1e6f}, {40, 40}, 11.5f, 8.5f, 60.0f, 16.0f / 9.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float z =
            LooK_AT_PLAYER::zoom_for(c.spread, c.arena, 11.5f, 8.5f, 60.0f, 16.0f / 9.0f);
        EXPECT_GE(z, c.low);
        EXPECT_LE(z, std::min(c.high, whole));
    }
    EXPECT_FLOAT_EQ(LooK_AT_PLAYER::zoom_for({80, 80}, {40, 40}, 11.5f, 8.5f, 60.0f, 16.0f / 9.0f),
                    whole);
}
