// SPDX-License-Identifier: MIT
// The score of one play: what the gun, the shells and the enemies report,
// and what a win keeps (on disk the moment it is won, before its panel),
// shows, or (in a world that only shows the game) leaves alone.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/LevelTally.hpp"
#include "level/PrefKeys.hpp"
#include "level/RecordTexts.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/ArenaFixture.hpp"
#include "weapons/BaseBullet.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;

namespace {

// Checks what one play's tally counts and what the end of a level stores and shows. The arena
// fixture lets guns, shells and an enemy report to a LevelTally and reads the run's figures
// straight after. The level fixture plays a level that ends by itself, then compares the tally,
// the panel's texts and the preference store. There the level's settings come before
// start_level(), StartGameOn() begins the play, and the simulated seconds carry it past its end.
struct TallyArena : arena::ArenaFixture {
    // Added while the fixture is built, so the tally is there before a test body makes its first
    // gun or shell.
    LevelTally& tally = gameplay->game_object().add_component<LevelTally>();

    // The side is the one shot at, so Target::Enemy makes a player's gun. Muzzles stand 0.3 apart:
    // two of them sit at x 0 and 0.3. The default list is cleared first, or its muzzles would add
    // to the shots counted.
    Cannon& gun(Target side, int muzzles) {
        content::CannonSetup setup;
        setup.target = side;
        setup.muzzles.clear();
        for (int i = 0; i < muzzles; ++i) setup.muzzles.push_back({0.3f * i, 0, 1});
        auto& turret = world.create("Turret");
        turret.transform().set_position({0, 1, 0});
        Cannon& c = content::add_cannon(turret, setup);
        frame();
        return c;
    }
    // Hands the contact straight to the shell, with no flight through the physics, so the outcome
    // hangs on the shell's side and the tag of what it meets.
    void strike(Target side, const char* tag) {
        auto& shell = world.spawn(content::projectile_template(BulletType::BounceBullet, 1, side),
                                  {0, 1, 0}, {1, 0, 0, 0});
        shell.get_component<BaseBullet>()->StartMove(side);
        auto& other = world.create(tag);
        other.set_tag(tag);
        engine::Collision c;
        c.game_object = &other;
        shell.get_component<BaseBullet>()->on_contact_begin(c);
    }
};

struct TallyLevel : treadfire::testing::LevelFixture {
    // Wins by the clock, not by kills: the level ends after one second with none of its quota of 4
    // destroyed.
    void win(bool keeps_records) {
        level.end_after = 1.0f;
        level.record_level = "forest_03";
        level.quota = 4;
        start_level();
        // The tally is looked up after start_level() has built the level, and its switch is set
        // before play begins, ahead of the win it governs.
        LevelTally& t = *world.find_object_of_type<LevelTally>();
        t.keeps_records = keeps_records;
        gameplay().StartGameOn();
        // One second of play, and the rest for the wait before the panel, so the texts are filled
        // in when a test reads them.
        seconds(4.0);
    }
    engine::PrefStore& store() { return engine::prefs(); }
};

}  // namespace

TEST_F(TallyArena, CountsThePlayersShellsTheirHitsAndTheKills) {
    gun(Target::Enemy, 2).Fire();   // the upgraded tank: two shells a shot
    gun(Target::Player, 1).Fire();  // an enemy's gun is not the player's
    // Two from the double gun and none from the enemy's; counting both would give 3.
    EXPECT_EQ(tally.current_run().shots, 2);
    struct Case {
        Target side;
        const char* tag;
        int hits;
    };
    // A running total: it is 1 after the first case and must stay 1 through the other three, so a
    // wrong count fails at the tag that caused it.
    int hits = 0;
    for (const Case& c : {Case{Target::Enemy, "Enemy", 1}, Case{Target::Player, "Enemy", 0},
                          Case{Target::Enemy, "Bricks", 0}, Case{Target::Enemy, "Player", 0}}) {
        strike(c.side, c.tag);
        hits += c.hits;
        EXPECT_EQ(tally.current_run().hits, hits) << c.tag;
    }
    auto& enemy = world.create("Enemy").add_component<EnemyAI>();
    enemy.set_enabled(false);
    // With one life the first AddDamage(1) is the kill, and the second meets an enemy already at
    // zero.
    enemy.lifes = 1;
    enemy.AddDamage(1);
    enemy.AddDamage(1);  // a wreck is not killed twice
    EXPECT_EQ(tally.current_run().kills, 1);
}

TEST_F(TallyLevel, AWinKeepsTheRecordAndShowsTheFigures) {
    win(true);
    ASSERT_TRUE(gameplay().isEnded());
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store().get_int(keys::level_stars("forest_03"), -1), 3);  // flawless, within par
    const float best = store().get_float(keys::level_best_time("forest_03"), -1.0f);
    // The win falls on a frame near the one-second mark, not exactly on it, hence the tolerance.
    EXPECT_NEAR(best, 1.0f, 0.05f);
    const LevelTally& t = *world.find_object_of_type<LevelTally>();
    EXPECT_EQ(t.stars_earned(), 3);
    // Three stars were earned, so no image may be left in another colour.
    for (const auto& star : t.starImages) EXPECT_EQ(star->color, t.litStar);
    EXPECT_NE(t.timeText->text.find("0:01.0"), std::string::npos) << t.timeText->text;
    EXPECT_NE(t.timeText->text.find("NEW BEST!"), std::string::npos) << t.timeText->text;
    // With no shots fired, accuracy has nothing to divide by and must read 0%.
    EXPECT_EQ(t.statsText->text, "KILLS 0   SHOTS 0   ACCURACY 0%");
    EXPECT_EQ(t.progressText->text, "0 / 4");
}

TEST_F(TallyLevel, AWorldThatOnlyShowsTheGameKeepsNoRecord) {
    win(false);
    ASSERT_TRUE(gameplay().isEnded());
    EXPECT_EQ(store().get_int(keys::level_stars("forest_03"), -1), -1);
    // An exact comparison is right here: an absent key hands back the very -1 passed in.
    EXPECT_EQ(store().get_float(keys::level_best_time("forest_03"), -1.0f), -1.0f);
}

TEST_F(TallyLevel, ALossKeepsNothingAndCostsATank) {
    level.end_after = 1.0f;
    level.end_with_win = false;
    level.record_level = "forest_03";
    start_level();
    gameplay().StartGameOn();
    seconds(4.0);
    // The lost level itself counts as one life, though nothing in the test damages the tank.
    EXPECT_EQ(world.find_object_of_type<LevelTally>()->current_run().lives_lost, 1);
    EXPECT_EQ(store().get_int(keys::level_stars("forest_03"), -1), -1);
}

TEST_F(TallyLevel, TheRecordIsOnDiskFromTheWinOnAndALossBeforeThePanelTakesItBack) {
    // An earlier win of two stars in 30 s, then this run: flawless in 1 s.
    store().set_int(keys::level_stars("forest_03"), 2);
    store().set_float(keys::level_best_time("forest_03"), 30.0f);
    store().save();
    // The stars and time are what the file must hold at the end. Just after the win both cases
    // read 3 stars and about 1 s.
    struct Case {
        const char* what;
        bool lost_before_panel;
        int stars;
        float best;
    };
    for (const Case& c :
         {Case{"a win", false, 3, 1.0f}, Case{"a win lost again", true, 2, 30.0f}}) {
        SCOPED_TRACE(c.what);
        level.end_after = 1.0f;
        level.record_level = "forest_03";
        level.quota = 4;
        start_level();
        gameplay().StartGameOn();
        seconds(1.5);  // won, the panel still two seconds off
        ASSERT_TRUE(gameplay().isEnded());
        ASSERT_FALSE(gameplay().WINS_panel->active_self());
        // A second store on the same path reads the file itself, so a record held only in memory
        // would not pass.
        engine::PrefStore on_disk(store().path());
        ASSERT_TRUE(on_disk.load());
        EXPECT_EQ(on_disk.get_int(keys::level_stars("forest_03"), -1), 3);
        EXPECT_NEAR(on_disk.get_float(keys::level_best_time("forest_03"), -1.0f), 1.0f, 0.05f);
        if (c.lost_before_panel) gameplay().SetGameOver(false, 1.5f);
        seconds(3.0);
        // Two flags compared as opposites: the win panel shows exactly when no loss came first.
        EXPECT_NE(gameplay().WINS_panel->active_self(), c.lost_before_panel);
        EXPECT_EQ(gameplay().GAMEOVER_panel->active_self(), c.lost_before_panel);
        // Loaded again, since on_disk still holds the figures from just after the win.
        ASSERT_TRUE(on_disk.load());
        EXPECT_EQ(on_disk.get_int(keys::level_stars("forest_03"), -1), c.stars);
        EXPECT_NEAR(on_disk.get_float(keys::level_best_time("forest_03"), -1.0f), c.best, 0.05f);
        const LevelTally& t = *world.find_object_of_type<LevelTally>();
        if (!c.lost_before_panel) {
            // The panel shows the figures that were kept.
            EXPECT_EQ(t.stars_earned(), 3);
            // The expected clock is made from the stored time, so panel and file must agree.
            EXPECT_NE(t.timeText->text.find(
                          clock_text(on_disk.get_float(keys::level_best_time("forest_03"), 0.0f))),
                      std::string::npos)
                << t.timeText->text;
            EXPECT_NE(t.timeText->text.find("NEW BEST!"), std::string::npos) << t.timeText->text;
        }
        // Back to the earlier record for the next case.
        store().set_int(keys::level_stars("forest_03"), 2);
        store().set_float(keys::level_best_time("forest_03"), 30.0f);
        store().save();
    }
}
