// SPDX-License-Identifier: MIT
// The record a player keeps of each level: star tiers, a record that only
// improves, damaged stored values, the names behind the locks, and a run
// that ends right after its win keeping it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "GameRegistry.hpp"
#include "ScopedSettings.hpp"
#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelRecord.hpp"
#include "level/LevelTally.hpp"
#include "level/PrefKeys.hpp"
#include "level/RecordTexts.hpp"

using namespace treadfire;

namespace {
// Sets only the two fields these tests vary; the rest of the run keeps its defaults.
LevelRun run(double seconds, int lives_lost = 0) {
    LevelRun r;
    r.seconds = seconds;
    r.lives_lost = lives_lost;
    return r;
}
// Gives the damaged-value test a captured log to search for the key that was reported.
class LevelRecordLog : public treadfire::testing::LoggedTest {};
// A headless run of forest_01, seed 1, keeping its store in `dir`.
engine::Options forest_run(const treadfire::testing::TestDir& dir) {
    // The fixed seed makes the bot's run repeatable, and the data directory is where the tests
    // later open the preference file themselves.
    engine::Options o;
    o.headless = true;
    o.seed = 1;
    o.scene = "forest_01";
    o.data_dir = dir.string();
    return o;
}
}  // namespace

TEST(LevelRecord, StarsComeInTiers) {
    struct Case {
        double seconds;
        int lives_lost, par, stars;
    };
    // Three stars need no lost tank and a time within par, two are for a slower run without a
    // loss, and any loss gives one, even at 10 seconds against a par of 60.
    for (const Case& c : {Case{30.0, 0, 60, 3}, Case{60.0, 0, 60, 3},  // par itself is in time
                          Case{60.1, 0, 60, 2}, Case{10.0, 1, 60, 1},  // a lost tank caps at 1
                          Case{90.0, 2, 60, 1}})
        EXPECT_EQ(LevelRecord::stars_for(run(c.seconds, c.lives_lost), c.par), c.stars)
            << c.seconds << " s, " << c.lives_lost << " lost, par " << c.par;
    // Without a par in the map the quota sets one.
    EXPECT_EQ(LevelRecord::par_for(45, 12), 45);
    // Both values fit 20 seconds plus 4 for each enemy of the quota: 20 + 4 * 12 = 68, and a quota
    // of 0 leaves 20.
    EXPECT_EQ(LevelRecord::par_for(0, 12), 68);
    EXPECT_EQ(LevelRecord::par_for(0, 0), 20);
}

TEST(LevelRecord, StarsOnlyRiseAndTheBestTimeOnlyFalls) {
    engine::PrefStore s{std::filesystem::path{}};
    struct Win {
        double seconds;
        int stars;
        bool new_best;
        int kept_stars;
        float kept_best;
    };
    // Stars and time improve separately. The 70 second win raises the stars to 3 but keeps 50 as
    // the best time, and the 40 second win lowers the time without taking stars away. Repeating 40
    // is no new best, so a tie does not count.
    for (const Win& w : {Win{50.0, 2, true, 2, 50.0f}, Win{70.0, 3, false, 3, 50.0f},
                         Win{40.0, 1, true, 3, 40.0f}, Win{40.0, 1, false, 3, 40.0f}}) {
        // The result speaks of the time only: the second win returns false although it raises the
        // stars.
        EXPECT_EQ(LevelRecord::keep_win(s, "winter_04", run(w.seconds), w.stars), w.new_best)
            << w.seconds;
        const LevelRecord kept = LevelRecord::read(s, "winter_04");
        EXPECT_EQ(kept.stars, w.kept_stars) << w.seconds;
        EXPECT_FLOAT_EQ(kept.best_seconds, w.kept_best) << w.seconds;
    }
    // Other levels are untouched, and a location adds its levels' stars.
    EXPECT_EQ(LevelRecord::read(s, "winter_05").stars, 0);
    // Location 1 adds the 3 stars kept for winter_04 to these 2 and gets 5. The desert win must
    // not count there, and location 0 still has none.
    LevelRecord::keep_win(s, "winter_21", run(9.0), 2);
    LevelRecord::keep_win(s, "desert_01", run(9.0), 3);
    EXPECT_EQ(LevelRecord::location_stars(s, 1), 5);
    EXPECT_EQ(LevelRecord::location_stars(s, 0), 0);
}

TEST(LevelRecord, EachDifficultyKeepsItsOwnRecordAndNormalKeepsTheOldKeys) {
    engine::PrefStore s{std::filesystem::path{}};
    // A store from before the difficulties: its records are normal's.
    s.set_int("stars_forest_07", 2);
    // The keys are spelled out here and not built by the helper, so a change to normal's key
    // format, which would lose existing records, fails this test.
    s.set_float("best_time_forest_07", 80.0f);
    EXPECT_EQ(LevelRecord::read(s, "forest_07", Difficulty::Normal).stars, 2);
    EXPECT_EQ(LevelRecord::read(s, "forest_07", Difficulty::Hard).stars, 0);

    // 95 seconds is slower than normal's 80 but still a new best, as hard has no record yet.
    EXPECT_TRUE(LevelRecord::keep_win(s, "forest_07", run(95.0), 3, Difficulty::Hard));
    LevelRecord::keep_win(s, "forest_07", run(30.0), 1, Difficulty::Easy);
    // Other difficulties put their name between the prefix and the level, as in
    // stars_hard_forest_07, while normal has no such part.
    EXPECT_EQ(s.get_int("stars_hard_forest_07", 0), 3);
    EXPECT_FLOAT_EQ(s.get_float("best_time_hard_forest_07", 0.0f), 95.0f);
    EXPECT_EQ(s.get_int("stars_easy_forest_07", 0), 1);
    EXPECT_FLOAT_EQ(s.get_float("best_time_easy_forest_07", 0.0f), 30.0f);
    const LevelRecord normal = LevelRecord::read(s, "forest_07");
    EXPECT_EQ(normal.stars, 2);
    EXPECT_FLOAT_EQ(normal.best_seconds, 80.0f);
    EXPECT_EQ(LevelRecord::location_stars(s, 0, Difficulty::Hard), 3);
    EXPECT_EQ(LevelRecord::location_stars(s, 0), 2);

    // A withdrawn win puts back the record of its own difficulty only.
    LevelRecord::put_back(s, "forest_07", LevelRecord{}, Difficulty::Hard);
    EXPECT_EQ(LevelRecord::read(s, "forest_07", Difficulty::Hard).stars, 0);
    EXPECT_EQ(LevelRecord::read(s, "forest_07").stars, 2);
}

TEST_F(LevelRecordLog, DamagedValuesReadAsNoRecordAndAWinReplacesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int stars;
        float best;
        const char* bad_key;
    };
    // Each row damages one value and leaves the other plausible: stars above the maximum or below
    // zero, then a time that is not a number, negative or infinite. The log must name the damaged
    // key.
    for (const Case& c :
         {Case{7, 20.0f, "stars_forest_09"}, Case{-1, 20.0f, "stars_forest_09"},
          Case{2, nan, "best_time_forest_09"}, Case{2, -5.0f, "best_time_forest_09"},
          Case{2, inf, "best_time_forest_09"}}) {
        engine::PrefStore s{std::filesystem::path{}};
        s.set_int(keys::level_stars("forest_09"), c.stars);
        s.set_float(keys::level_best_time("forest_09"), c.best);
        // Cleared after the setup, so a key found in the log was reported by the read that
        // follows.
        engine::Log::clear_captured();
        const LevelRecord r = LevelRecord::read(s, "forest_09");
        EXPECT_NE(engine::Log::captured().find(c.bad_key), std::string::npos) << c.bad_key;
        // At least the damaged field must read as zero; whether the intact one survives is left
        // open.
        EXPECT_TRUE(r.stars == 0 || r.best_seconds == 0.0f);
        LevelRecord::keep_win(s, "forest_09", run(30.0), 1);
        const LevelRecord after = LevelRecord::read(s, "forest_09");
        // Only ranges are checked, because the intact half may be kept or dropped. With stars of 7
        // and a time of 20, the best after a 30 second win may be 20 or 30.
        EXPECT_GE(after.stars, 1);
        EXPECT_LE(after.stars, LevelRecord::max_stars);
        EXPECT_GT(after.best_seconds, 0.0f);
        EXPECT_LE(after.best_seconds, 30.0f);
    }
}

TEST(LevelRecord, WhatOpensALockedLevelOrLocation) {
    struct Case {
        const char* scene;
        const char* opener;
    };
    // A level is opened by the one before it in the same location. The first level of a location
    // has no opener, nor does a number past the last level, one without two digits, or a name that
    // is no level.
    for (const Case& c :
         {Case{"forest_07", "forest_06"}, Case{"winter_21", "winter_20"},
          Case{"desert_02", "desert_01"}, Case{"forest_01", ""}, Case{"winter_01", ""},
          Case{"desert_22", ""}, Case{"forest_7", ""}, Case{"sandbox_level", ""}, Case{"", ""}})
        EXPECT_EQ(LevelRecord::opened_by(c.scene), c.opener) << c.scene;
    EXPECT_EQ(LevelRecord::location_opened_by(0), "");
    // A location opens with level 21 of the one before it, and location 0 needs nothing.
    EXPECT_EQ(LevelRecord::location_opened_by(1), "forest_21");
    EXPECT_EQ(LevelRecord::location_opened_by(2), "winter_21");
}

TEST(LevelRecord, ClockShowsMinutesSecondsAndTenthsNeverRoundedUp) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Tenths are cut off, so 59.99 shows 0:59.9 and not 1:00.0. Minutes run past 59 without an
    // hours part, and negative or invalid times show as zero.
    for (const Case& c :
         {Case{0.0, "0:00.0"}, Case{5.33, "0:05.3"}, Case{59.99, "0:59.9"}, Case{65.37, "1:05.3"},
          Case{3600.0, "60:00.0"}, Case{-3.0, "0:00.0"}, Case{std::nan(""), "0:00.0"}})
        EXPECT_EQ(clock_text(c.seconds), c.shown) << c.seconds;
}

TEST(LevelRecord, ARunThatEndsRightAfterItsWinKeepsTheRecordOnDisk) {
    struct Case {
        const char* what;
        int levels;  // the bot's; with more than one the run is stopped from outside
    };
    // The first run ends by the bot's own decision. In the second the bot would go on to another
    // level, so the hook below stops it on the first frame after the win.
    for (const Case& c : {Case{"the bot's last level", 1}, Case{"closed at the win", 2}}) {
        SCOPED_TRACE(c.what);
        treadfire::testing::TestDir dir("record_at_win");
        const engine::Options o = forest_run(dir);
        engine::GameHooks hooks = treadfire::game_hooks({.autoplay = true, .levels = c.levels});
        // What the win panel would show, read on the frame the run ends.
        int stars = -1;
        double seconds = -1.0;
        bool won = false;
        // The capture takes a copy of the existing hook before the assignment replaces it. Calling
        // hooks.after_frame from inside instead would make the new hook call itself.
        hooks.after_frame = [after = hooks.after_frame, &stars, &seconds, &won,
                             bot_stops = c.levels == 1](engine::World& w) {
            // The bot's own hook runs first in each frame, so the values read below are those left
            // after it has acted.
            const bool go_on = after(w);
            auto* g = w.find_object_of_type<Gameplay>();
            if (!g || !g->isEnded()) return go_on;
            const LevelTally& t = *w.find_object_of_type<LevelTally>();
            stars = t.stars_earned();
            seconds = t.current_run().seconds;
            // Written again on each frame after the end, so it holds the state of the last frame.
            // It is checked only for the run closed from outside, which has just one such frame.
            won = !g->WINS_panel->active_self();  // still before the panel
            // Returning false ends the run. With two levels bot_stops is false, so the app closes
            // here whatever the bot wants.
            return go_on && bot_stops;
        };
        engine::App app(o, hooks);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(app.run(), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (c.levels == 1) {
            ASSERT_NE(out.find("forest_01 won"), std::string::npos) << out;
        }
        // Closed from outside, the run ends before the panel; the bot ends its
        // run only once the panel shows its win.
        if (c.levels == 2) {
            ASSERT_TRUE(won);
        }
        // Stars start at -1, so this also fails when the hook never saw the level end.
        ASSERT_GE(stars, 1);
        // A second store reads the file while the app still exists, so the record must have been
        // written by the time run() returned and not on destruction.
        engine::PrefStore on_disk(dir.path() / engine::PrefStore::file_name);
        ASSERT_TRUE(on_disk.load());
        EXPECT_EQ(on_disk.get_int(keys::level_stars("forest_01"), 0), stars);
        // The tally counts in double but the record is stored as float, hence the cast before
        // comparing.
        EXPECT_FLOAT_EQ(on_disk.get_float(keys::level_best_time("forest_01"), 0.0f),
                        static_cast<float>(seconds));
    }
}

TEST(LevelRecord, ARunAtADifficultyKeepsItsWinThereAndLeavesTheSavedChoiceAlone) {
    treadfire::testing::ScopedSettings settings;
    treadfire::testing::TestDir dir("record_on_hard");
    engine::App app(forest_run(dir),
                    treadfire::game_hooks({.autoplay = true, .difficulty = Difficulty::Hard}));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app.run(), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(out.find("forest_01 won"), std::string::npos) << out;
    engine::PrefStore on_disk(dir.path() / engine::PrefStore::file_name);
    ASSERT_TRUE(on_disk.load());
    EXPECT_GE(on_disk.get_int(keys::level_stars("forest_01", Difficulty::Hard), 0), 1);
    EXPECT_GT(on_disk.get_float(keys::level_best_time("forest_01", Difficulty::Hard), 0.0f), 0.0f);
    // A default of -1 tells a key that was never written from one stored as 0. Normal's record
    // must be absent, and so must the saved difficulty, since the choice was for this run only.
    EXPECT_EQ(on_disk.get_int(keys::level_stars("forest_01"), -1), -1);
    EXPECT_EQ(on_disk.get_int(keys::difficulty, -1), -1);
}
