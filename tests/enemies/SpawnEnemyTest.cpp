// SPDX-License-Identifier: MIT
// Enemy spawner: profile table, timing by frame rate, live limit, quota.
#include <gtest/gtest.h>

#include <set>

#include "EnemyArena.hpp"
#include "engine/core/Log.hpp"
#include "level/LevelState.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {

// Templates that only count their copies (and log the index they stand for).
struct Counting {
    // Template indices in the order their copies were built, one entry for each copy.
    std::vector<int> spawned;
    // The builders keep a pointer to this object, so it must stay where it is for as long as the
    // arena runs frames that may spawn.
    std::vector<engine::Template> list(std::size_t n, bool enemies = false) {
        std::vector<engine::Template> out;
        for (std::size_t i = 0; i < n; ++i)
            out.emplace_back("Tank" + std::to_string(i),
                             [this, i, enemies](engine::GameObject& root) {
                                 spawned.push_back(static_cast<int>(i));
                                 // With enemies the copy gets a brain and a body, so it counts as
                                 // alive and can Explode. Otherwise it is a bare object that only
                                 // leaves its index.
                                 if (enemies) {
                                     auto& body = root.world().create("body", &root);
                                     root.add_component<EnemyAI>().body = body;
                                 }
                             });
        return out;
    }
};

// Sets the spawner up before its first frame. The quota goes to ALLLEVEL and the limit on living
// tanks to ENEMY_ALL_TANKS.
SpawnEnemy& spawner(EnemyArena& a, Counting& c, int profile, int quota, int limit,
                    std::size_t templates = 15, bool enemies = false) {
    auto& s = a.world.create("Spawner").add_component<SpawnEnemy>();
    s.TYPE_TANKS = profile;
    s.ALLLEVEL = quota;
    s.ENEMY_ALL_TANKS = limit;
    s.PrefabTank = c.list(templates, enemies);
    return s;
}

}  // namespace

TEST(SpawnProfiles, EachProfileSendsItsTemplatesAndSkipsItsShare) {
    struct Row {
        int profile;
        std::set<int> templates;
        // Expected share of draws that give no template at all.
        double nothing;
    };
    const std::vector<Row> table = {
        {0, {0}, 0.0},
        {1, {0, 1}, 1.0 / 3},
        {2, {0, 1, 2}, 1.0 / 4},
        {3, {1, 2}, 0.0},
        {4, {0, 1, 2, 3, 4, 5}, 1.0 / 2},
        {5, {1, 2, 4, 5}, 1.0 / 3},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 7.0 / 16},
        {7, {3, 4, 5, 6, 7, 8}, 1.0 / 4},
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 7.0 / 16},
        {9, {7, 8}, 0.0},
        {10, {4, 5, 7, 8}, 0.0},
        {11, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 7.0 / 16},
        {12, {6, 7, 8, 9, 10, 11, 12, 13, 14}, 1.0 / 4},
        {13, {9, 10, 11, 12, 13, 14}, 1.0 / 4},
        {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 3.0 / 8},
    };
    // No frames run here: the test calls draw_kind itself, so timing, limits and game state play
    // no part.
    EnemyArena a(false);
    auto& s = a.world.create("Spawner").add_component<SpawnEnemy>();
    // Enough draws for the 0.02 tolerance: a share near one half strays by about 0.0065 (one
    // standard deviation), so the bound is some three of these. For 7/16 it accepts roughly 2505
    // to 2745 empty draws.
    const int draws = 6000;
    for (const Row& row : table) {
        s.TYPE_TANKS = row.profile;
        std::set<int> seen;
        int nothing = 0;
        for (int i = 0; i < draws; ++i) {
            s.draw_kind();
            // A negative index is a draw that sends nothing. It goes into the share and stays out
            // of the set.
            int index = SpawnEnemy::template_index(s.TypeDIFICTULY_TANKS, s.type_tank());
            if (index < 0)
                ++nothing;
            else
                seen.insert(index);
        }
        EXPECT_EQ(seen, row.templates) << "profile " << row.profile;
        EXPECT_NEAR(static_cast<double>(nothing) / draws, row.nothing, 0.02)
            << "profile " << row.profile;
    }
    // Outside the table nothing is drawn and the type stays 0.
    s.TYPE_TANKS = 15;
    // The draws for profile 14 may have left a type behind, so reading 0 afterwards shows that the
    // call resets it.
    s.draw_kind();
    EXPECT_EQ(s.type_tank(), 0);
}

TEST(SpawnTiming, TimerCountsOnlyEveryFifteenthFrameSoSpacingFollowsTheFrameRate) {
    // 60 fps: three counted frames (45 frames); 30 fps: two (30 frames);
    // 20 fps: 0.05 s or more per frame spawns at every fifteenth.
    struct Case {
        double dt;
        int frames_apart;
    };
    // The timer gains one frame's time per counted frame: at 1/60 it reaches 0.05 on the third,
    // frame 45; at 1/30 one gives 0.033 and two give 0.067, frame 30.
    for (Case c : {Case{1.0 / 60, 45}, Case{1.0 / 30, 30}, Case{1.0 / 20, 15}}) {
        EnemyArena a;
        Counting count;
        // Quota and limit of 99 are out of reach: even a spawn on every fifteenth frame makes only
        // 13 in 200 frames.
        spawner(a, count, 0, 99, 99);
        std::vector<std::uint64_t> at;
        for (int i = 0; i < 200; ++i) {
            std::size_t before = count.spawned.size();
            a.frames(1, c.dt);
            if (count.spawned.size() != before) at.push_back(a.world.time().frame_count);
        }
        // The slowest case spawns at frames 45, 90, 135 and 180, so three entries are there to
        // index.
        ASSERT_GE(at.size(), 3u) << c.dt;
        EXPECT_EQ(at[0], static_cast<std::uint64_t>(c.frames_apart)) << c.dt;
        EXPECT_EQ(at[1] - at[0], static_cast<std::uint64_t>(c.frames_apart)) << c.dt;
        EXPECT_EQ(at[2] - at[1], static_cast<std::uint64_t>(c.frames_apart)) << c.dt;
    }
}

TEST(SpawnLimits, LiveLimitZeroKeepsOneAliveAndQuotaZeroSpawnsNothing) {
    EnemyArena a;
    Counting count;
    // Limit 0 still lets the first tank in; its live count of 1 then holds back the rest, though
    // the quota of 5 is open.
    spawner(a, count, 0, 5, 0, 15, true);
    a.frames(300);
    EXPECT_EQ(count.spawned.size(), 1u);
    EXPECT_EQ(a.level_state().ENEMY_ALL, 1);
    // The kill lowers the live count, and the 60 frames after it hold at least one attempt at 45
    // frames' spacing.
    a.world.find_object_of_type<EnemyAI>()->Explode();
    a.frames(60);
    EXPECT_EQ(count.spawned.size(), 2u);

    EnemyArena b;
    Counting none;
    auto& s = spawner(b, none, 0, 0, 9);
    b.frames(300);
    EXPECT_TRUE(none.spawned.empty());
    EXPECT_EQ(b.level_state().ALLLEVEL_STATIC, 0);
    EXPECT_EQ(s.ALLLEVEL, 0);
}

TEST(SpawnLimits, MetQuotaStopsSpawningWhileTanksAreStillAlive) {
    EnemyArena a;
    Counting count;
    // Kills use up the quota, not spawns, so four attempts in 200 frames can put more than 2 tanks
    // in play.
    spawner(a, count, 0, 2, 5, 15, true);
    a.frames(200);
    std::size_t n = count.spawned.size();
    ASSERT_GE(n, 3u);  // more than the quota can be in play
    auto tanks = a.world.find_objects_of_type<EnemyAI>();
    tanks[0]->Explode();
    tanks[1]->Explode();
    EXPECT_EQ(a.level_state().ALLLEVEL_STATIC, 0);
    a.frames(200);
    EXPECT_EQ(count.spawned.size(), n);
    EXPECT_EQ(a.gameplay->getGameState(), GameState::Playing);
    // Starts at 2 because the first two have already exploded. The game ends only with the last
    // survivor, not when the quota is met.
    for (std::size_t i = 2; i < tanks.size(); ++i) tanks[i]->Explode();
    EXPECT_EQ(a.gameplay->getGameState(), GameState::GameOver);
}

TEST(SpawnLimits, ShortTemplateListSpawnsNothingForMissingIndicesAndSaysSoOnce) {
    engine::Log::set_capture(true);
    engine::Log::clear_captured();
    EnemyArena a;
    Counting count;
    // Only indices 0 to 2 have a template, so draws from 3 to 14 find none. The large quota and
    // limit keep every attempt open.
    spawner(a, count, 14, 999, 999, 3);  // profile 14 reaches index 14
    a.frames(1500);
    for (int i : count.spawned) EXPECT_LT(i, 3);
    EXPECT_FALSE(count.spawned.empty());
    std::string log = engine::Log::captured();
    std::size_t first = log.find("no enemy template at index");
    EXPECT_NE(first, std::string::npos);
    // Searches on from just past the first hit, so a second warning anywhere later in the log
    // fails the test.
    EXPECT_EQ(log.find("no enemy template at index", first + 1), std::string::npos);
    // The debug line goes out every frame.
    EXPECT_NE(log.find("ALLLEVEL_STATIC 999"), std::string::npos);
    engine::Log::set_capture(false);
}

TEST(SpawnHop, SpawnerMovesToTheDrawnPointOrStays) {
    EnemyArena a;
    Counting count;
    // Quota 0 keeps tanks out of the way; the spawner goes on hopping regardless.
    auto& s = spawner(a, count, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto& p = a.world.create("Point" + std::to_string(i));
        p.transform().set_position({10.0f * (i + 1), 0, 0});
        s.SPAWN_POS.emplace_back(&p);
    }
    std::set<float> seen;
    float last = 0.0f;
    for (int i = 0; i < 150 * 15; ++i) {
        a.frames(1);
        // The position is compared on counted frames only, 150 of them in this loop.
        if (a.world.time().frame_count % 15 != 0) continue;
        float x = s.transform().position().x;
        // 1, 2, 3 hop to that point; 0 and 4 stay where it was.
        float want = s.RANDOM_POS >= 1 && s.RANDOM_POS <= 3 ? 10.0f * s.RANDOM_POS : last;
        EXPECT_EQ(x, want);
        seen.insert(x);
        last = x;
    }
    // The three points and the starting x of 0. The start is seen only before the first hop, so
    // this count depends on the order of the random draws.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(SpawnOccupied, ATankOnThePointHoldsTheSpawnUntilItMovesOff) {
    struct Case {
        const char* what;
        glm::vec3 at;  // where the tank stands, the spawn point at the origin
        bool player, wreck;
        bool blocks;
    };
    const float h = SpawnEnemy::spawn_height;
    // The default hull is 1 wide, so its near face lies 0.5 closer than its centre: 0.9 - 0.5 =
    // 0.4 blocks, 1.1 - 0.5 = 0.6 does not.
    const Case cases[] = {
        {"an enemy on the point", {0, h, 0}, false, false, true},
        {"the player on the point", {0, h, 0}, true, false, true},
        {"an enemy whose hull reaches within 0.4", {0.9f, h, 0}, false, false, true},
        {"an enemy whose hull stays 0.6 off", {0, h, 1.1f}, false, false, false},
        {"a wreck on the point", {0, h, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        EnemyArena a;
        Counting count;
        spawner(a, count, 0, 99, 99);
        engine::GameObject* tank = nullptr;
        if (c.player) {
            tank = &a.player(c.at);
        } else {
            // Speed 0 keeps the tank where the case puts it.
            EnemyAI& e = a.enemy(c.at, [](EnemyAI& ai) { ai.enemyMoveSpeed = 0.0f; });
            if (c.wreck) e.Explode();
            tank = &e.game_object();
        }
        a.frames(100);  // two attempts (45 frames apart)
        EXPECT_EQ(count.spawned.empty(), c.blocks) << c.what;
        if (!c.blocks) continue;
        tank->transform().set_position({5, h, 5});
        // Attempts fall on frames 45, 90 and 135, so frames 101 to 150 hold exactly one.
        a.frames(50);
        EXPECT_EQ(count.spawned.size(), 1u) << c.what << ": the next attempt spawns";
    }
}
