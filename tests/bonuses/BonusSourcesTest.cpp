// SPDX-License-Identifier: MIT
// Crates, the ring spawner, the periodic drop, bonus shells and the air strike.
#include <gtest/gtest.h>

#include "../weapons/ArenaFixture.hpp"
#include "bonuses/BonusBox.hpp"
#include "bonuses/Bonus_Create.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "bonuses/SPAWN_BONUS.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "level/ArenaBounds.hpp"
#include "level/LevelState.hpp"
#include "player/TankController.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "weapons/AirBomb.hpp"
#include "weapons/AirStrike.hpp"
#include "weapons/Bonus_Bullet.hpp"

using namespace treadfire;

namespace {

// The tests look up pickups by their Bonus_Scr component rather than by name, so real pickups and
// the bare markers below are found in the same way.
struct BonusSourcesTest : arena::ArenaFixture {
    std::vector<Bonus_Scr*> pickups() const { return world.find_objects_of_type<Bonus_Scr>(); }
    // Builds a stand-alone template holding nothing but a Bonus_Scr. Spawners can then be tested
    // without a real pickup, and the given name lets count_named tell which spawner made it.
    engine::Template marker(const char* name) {
        return engine::Template(name,
                                [](engine::GameObject& root) { root.add_component<Bonus_Scr>(); });
    }
};

TEST_F(BonusSourcesTest, CrateBreaksOnceAndLeavesItsPickup) {
    struct Case {
        int active, num;
        bool leaves;
    } cases[] = {{0, 0, true}, {1, 3, true}, {1, 6, false}, {2, 0, false}};
    // With BonusActive 0 the crate draws its own kind and with 1 it takes NumBonus. An index of 6
    // is past the six crate kinds and leaves nothing, as does BonusActive 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active * 10 + c.num);
        auto& o = world.spawn(content::bonus_box_template(), {2, 0, 2});
        // The Ref turns false once the crate is destroyed. The plain references o and box do not,
        // so they must not be used after the 21 frames below.
        engine::Ref<engine::GameObject> crate = &o;
        auto& box = *o.get_component<BonusBox>();
        box.BonusActive = c.active;
        box.NumBonus = c.num;
        frame();
        box.AddDamageB();
        // The second hit lands on a crate that is already broken. LIFE has to stay at 0 rather
        // than go to -1, and the pickup count below shows that no second bonus came out.
        box.AddDamageB();
        EXPECT_EQ(box.LIFE, 0);
        // The draw is copied now because the crate, and the box reference with it, is gone by the
        // time the pickup is checked.
        const int drawn = box.drawn();
        frame(21);
        EXPECT_FALSE(crate);
        auto got = pickups();
        ASSERT_EQ(got.size(), c.leaves ? 1u : 0u);
        if (c.leaves) {
            EXPECT_FLOAT_EQ(got[0]->transform().position().y, 0.5f);
            // The index goes through the crate's own table to reach the pickup's type: the case
            // {1, 3} looks up entry 3 and expects TYPE_BONUS 6.
            const int index = c.active == 0 ? drawn : c.num;
            const int crate_kinds[6] = {2, 10, 11, 6, 9, 8};
            EXPECT_EQ(got[0]->TYPE_BONUS, crate_kinds[index]);
            // Pickups outlive their crate, so this one is removed and a frame is run. Otherwise
            // the next case would count it as its own.
            world.destroy(&got[0]->game_object());
        }
        frame();
    }
}

TEST_F(BonusSourcesTest, PlayerShellOpensCrateEnemyShellDoesNot) {
    // Held as a Ref because the second shot destroys the crate, and a plain pointer could not be
    // asked whether it still exists.
    engine::Ref<BonusBox> box =
        world.spawn(content::bonus_box_template(), {0, 0, 3}).get_component<BonusBox>();
    frame();
    // Fires one shell along +z from two units short of the crate's centre. Gravity is off so that
    // it keeps its height of 0.35 and meets the crate. The shell is removed afterwards so that a
    // leftover cannot touch the crate during the next shot.
    auto shot = [&](Bonus_Bullet::Target side) {
        auto& s = world.create("Bonus_Bullet");
        s.transform().set_position({0, 0.35f, 1});
        auto& rb = s.add_component<engine::RigidBody>();
        rb.set_use_gravity(false);
        rb.set_velocity({0, 0, 10});
        s.add_component<engine::BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
        s.add_component<Bonus_Bullet>().target = side;
        step(20);
        world.destroy(&s);
        step();
    };
    // The target names the side a shell hurts, so Target::Player is an enemy's shell and the crate
    // must keep its one life.
    shot(Bonus_Bullet::Target::Player);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->LIFE, 1);
    shot(Bonus_Bullet::Target::Enemy);  // breaks it within 20 frames
    EXPECT_FALSE(box);
    EXPECT_EQ(pickups().size(), 1u);
}

TEST_F(BonusSourcesTest, RingSpawnerVisitsPointsTenFramesEachAndSpawnsAt13s) {
    auto& ring = world.create("Ring");
    auto& spawner_o = world.create("Spawner", &ring);
    auto& sb = spawner_o.add_component<SPAWN_BONUS>();
    for (int i = 0; i < 4; ++i) {
        auto& p = world.create("P" + std::to_string(i), &ring);
        // Points stand two units apart along x, which lets the loop below turn the spawner's
        // position back into a point index.
        p.transform().set_local_position({float(i) * 2.0f, 0, 0});
        sb.PosSpawn.emplace_back(&p);
    }
    // With a single template in the list, whichever entry the spawner picks is the marker.
    sb.CreateBonus = {marker("Picked")};
    std::vector<int> visited;
    for (int f = 0; f < 80; ++f) {
        world.frame(0.02);
        // Halving x gives the index, and adding 0.5 before the cut rounds to the nearest point: x
        // = 6 gives 3.5 and so 3, and a slightly low 3.999 still gives 2.
        visited.push_back(int(spawner_o.transform().local_position().x / 2.0f + 0.5f));
    }
    // After the first step in, each point holds for exactly 10 frames.
    int runs = 0;
    // Each change must go to the next point, wrapping from 3 to 0. Eighty frames at ten a point
    // make about eight stays, hence at least seven changes.
    for (std::size_t i = 1; i < visited.size(); ++i)
        if (visited[i] != visited[i - 1]) {
            EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4);
            ++runs;
        }
    EXPECT_GE(runs, 7);
    // Starts at 10 to leave out the shorter first stay, and stops early enough for i + 9 to stay
    // in range. A change at frame 20, for example, must still show the same point at frame 29.
    for (std::size_t i = 10; i + 10 < visited.size(); ++i)
        if (visited[i] != visited[i - 1]) {
            EXPECT_EQ(visited[i + 9], visited[i]);
        }
    // 80 frames = 1.6 s ran; the first pickup comes 13 s after the start.
    seconds(11.2);
    // 1.6 s plus 11.2 s is 12.8 s, just short of the first spawn. The next 0.4 s brings it to 13.2
    // s, just past it.
    EXPECT_EQ(count_named("Picked"), 0);
    seconds(0.4);
    ASSERT_EQ(count_named("Picked"), 1);
    EXPECT_FLOAT_EQ(pickups()[0]->transform().position().y, 0.5f);
}

TEST_F(BonusSourcesTest, PeriodicDropAtHeight20AfterThirtySeconds) {
    auto& o = world.create("Drop");
    auto& bc = o.add_component<Bonus_Create>();
    auto& pivot = world.create("Pivot");
    pivot.transform().set_position({4, 0, -3});
    bc.Pivot = &pivot;
    bc.BonusPrefab = marker("Dropped");
    // The pivot may be moved among the candidates at random, so the test collects every place it
    // may stand, its own start included, instead of expecting one.
    std::vector<glm::vec3> allowed{{4, 0, -3}};
    for (int i = 0; i < 8; ++i) {
        auto& p = world.create("Start" + std::to_string(i));
        p.transform().set_position({float(i), 0, 7});
        bc.PivotStart.emplace_back(&p);
        allowed.push_back({float(i), 0, 7});
    }
    bc.BUNUS_ACTIVE = false;
    // Long enough for the timer to run out, so it is the flag alone that holds the drop back.
    seconds(40);
    EXPECT_EQ(count_named("Dropped"), 0);
    bc.BUNUS_ACTIVE = true;  // the timer ran on: the next hundredth frame drops
    seconds(2.0);
    ASSERT_EQ(count_named("Dropped"), 1);
    // The height belongs to the drop and not to the pivot, which stands at y 0 in each allowed
    // place.
    EXPECT_FLOAT_EQ(pickups()[0]->transform().position().y, 20.0f);
    // The pivot only ever stands on its start or a candidate.
    const glm::vec3 at = pivot.transform().position();
    bool ok = false;
    for (auto a : allowed) ok = ok || glm::length(a - at) < 1e-4f;
    EXPECT_TRUE(ok);
}

TEST_F(BonusSourcesTest, ShellBurstFansOutLevelAtEqualSpeed) {
    world.spawn(content::bonus_bullets_template(), {0, 0, 0});
    step(3);
    auto shells = world.find_objects_of_type<Bonus_Bullet>();
    ASSERT_EQ(shells.size(), 8u);
    for (auto* s : shells) {
        glm::vec3 v = s->game_object().get_component<engine::RigidBody>()->velocity();
        EXPECT_NEAR(glm::length(v), 16.67f, 0.5f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them. Above 0.99 means the shell points within about 8 degrees of its flight.
        EXPECT_GT(glm::dot(glm::normalize(v), s->transform().forward()), 0.99f);
    }
}

TEST_F(BonusSourcesTest, BomberStandsBesideTankAndDropsOneBombPerQuarter) {
    // The tank stands well away from the origin, so a bomber placed relative to the origin instead
    // of the tank would fail the checks below.
    world.spawn(content::player_tank_basic(), {30, 0.3f, -40});
    frame(2);
    auto& bomber = world.spawn(content::air_strike_template(), {0, 40, 0});
    frame();
    // The bomber leaves its spawn point for a place 20 units along x from the tank (30 + 20 = 50),
    // at the tank's z and at height 15 instead of the 40 it was spawned with.
    EXPECT_NEAR(bomber.transform().position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(bomber.transform().position().y, 15.0f, 1e-4f);
    EXPECT_NEAR(bomber.transform().position().z, -40.0f, 1e-4f);
    engine::Ref<AirStrike> strike = bomber.get_component<AirStrike>();
    world.frame(0.3);  // a long frame still drops one bomb only
    EXPECT_EQ(count_named("AirBomb"), 1);
    // The limit of 50 frames, 5 s in all, keeps the test from hanging if the bomber stays. The
    // loop normally ends when the Ref turns false.
    for (int i = 0; i < 50 && strike; ++i) {
        world.frame(0.1);
        if (!strike) break;  // that frame removed the bomber
        EXPECT_GE(strike->xx, -9.0f);
        EXPECT_LE(strike->xx, 8.0f);
        EXPECT_GE(strike->zz, -9.0f);
        EXPECT_LE(strike->zz, 8.0f);
    }
    EXPECT_FALSE(strike);
    EXPECT_GE(count_named("AirBomb"), 12);
}

TEST(AirStrikeRange, KeepsMinusNineToEightWhereTheArenaCoversItAndClipsElsewhere) {
    struct Case {
        float low, high;  // the border ring's middle line
        int want_low, want_high;
    } cases[] = {
        {-15.5f, 15.5f, -9, 8},  // a large arena: the whole range
        {-9.5f, 9.5f, -8, 8},    // 20 cells: -9 is the border itself
        {-5.5f, 5.5f, -4, 4},    // 12 cells
        {-6.0f, 6.0f, -5, 5},    // 13 cells, centres on whole units
        {-3.5f, 11.5f, -2, 8},   // off centre: clipped on one side only
        {-0.5f, 0.5f, -9, 8},    // no cell inside: left as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        // The expected ends are whole numbers at least one unit inside the border line, and no
        // wider than -9 to 8. For -9.5 to 9.5 that leaves -8.5 to 8.5, so -8 and 8. For -0.5 to
        // 0.5 the ends would cross, and the full range comes back.
        const AirStrike::Range r = AirStrike::clip_to_arena(c.low, c.high);
        EXPECT_EQ(r.low, c.want_low);
        EXPECT_EQ(r.high, c.want_high);
    }
}

TEST_F(BonusSourcesTest, BombsFallInsideASmallArena) {
    auto& arena = world.create("Arena").add_component<ArenaBounds>();
    // The two axes differ in size so that mixing them up would show: x at 5.5 allows -4 to 4,
    // while z at 6.5 allows -5 to 5.
    arena.min = {-5.5f, -6.5f};
    arena.max = {5.5f, 6.5f};
    world.spawn(content::player_tank_basic(), {0, 0.3f, 0});
    frame(2);
    engine::Ref<AirStrike> strike =
        world.spawn(content::air_strike_template(), {0, 40, 0}).get_component<AirStrike>();
    int drops = 0;
    for (int i = 0; i < 60 && strike; ++i) {
        world.frame(0.1);
        if (!strike) break;
        ++drops;
        EXPECT_GE(strike->xx, -4.0f);
        EXPECT_LE(strike->xx, 4.0f);
        EXPECT_GE(strike->zz, -5.0f);
        EXPECT_LE(strike->zz, 5.0f);
    }
    // This counts the frames the bomber lived through, not bombs. It makes sure that the range
    // checks above ran often enough to mean something.
    EXPECT_GT(drops, 20);
}

TEST_F(BonusSourcesTest, BombBlastHurtsEnemiesOnlyAfterItExplodes) {
    auto& enemy = world.create("Enemy");
    auto& ai = enemy.add_component<EnemyAI>();
    // The AI is switched off so that it does not act on its own; its lives can still be read and
    // taken.
    ai.set_enabled(false);
    ai.lifes = 2;
    // The tag and collider sit on a child while EnemyAI is on the parent, so the bomb has to find
    // its way up from the collider it touched.
    auto& hull = world.create("body", &enemy);
    hull.set_tag("Enemy");
    auto& hull_col = hull.add_component<engine::BoxCollider>();
    auto& player = world.create("Player");
    player.set_tag("Player");
    auto& player_col = player.add_component<engine::BoxCollider>();
    const float life = player_state().ALL_LIFE_BAR;

    auto& bomb = world.spawn(content::air_bomb_template(), {0, 10, 0});
    auto& b = *bomb.get_component<AirBomb>();
    frame();
    b.on_trigger_enter(hull_col);  // falling: its contact does no harm
    EXPECT_EQ(ai.lifes, 2);
    // Explodes the bomb by a direct call, with no need for a fall, so the same contact can be
    // compared before and after.
    b.Explode2();
    EXPECT_EQ(level_state().SNAKE_MODE, 1);
    b.on_trigger_enter(player_col);
    EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, life);
    b.on_trigger_enter(hull_col);
    // One contact after the explosion takes both lives, where the same contact took none while
    // falling.
    EXPECT_EQ(ai.lifes, 0);
    EXPECT_FALSE(ai.isEnemyAlive());
}

TEST_F(BonusSourcesTest, BombFallsExplodesOnGroundAndGoes) {
    auto& bomb = world.spawn(content::air_bomb_template(), {0, 8, 0});
    engine::Ref<engine::GameObject> alive = &bomb;
    seconds(2.0);
    // The bomb must outlast its own explosion here: it is still in the world with its collider
    // off, and is removed only during the seconds that follow.
    auto* b = bomb.get_component<AirBomb>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->has_exploded());
    EXPECT_FALSE(b->boxcol->enabled());
    seconds(3.1);
    EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST_F(BonusSourcesTest, BonusShellHurtsOnlyItsSideAndOutlivesUntaggedContacts) {
    struct Case {
        const char* tag;
        Bonus_Bullet::Target side;
        bool explodes;
        bool damages;
    } cases[] = {
        {"Enemy", Bonus_Bullet::Target::Enemy, true, true},
        {"Player", Bonus_Bullet::Target::Enemy, false, false},
        {"Player", Bonus_Bullet::Target::Player, true, true},
        {"Enemy", Bonus_Bullet::Target::Player, false, false},
        {"Untagged", Bonus_Bullet::Target::Enemy, false, false},
        {"Bound", Bonus_Bullet::Target::Enemy, false, false},  // first of two bounces
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.side == Bonus_Bullet::Target::Enemy ? " E" : " P"));
        // The player's bar is shared state that outlives a case, so it is filled again before each
        // one.
        player_state().ALL_LIFE_BAR = kFullBar;
        auto& victim = world.create(c.tag);
        victim.set_tag(c.tag);
        EnemyAI* enemy = nullptr;
        // The tag is made a string because comparing two char pointers would compare addresses and
        // not text.
        if (std::string(c.tag) == "Enemy") {
            enemy = &victim.add_component<EnemyAI>();
            enemy->set_enabled(false);
            enemy->lifes = 5;
        } else if (std::string(c.tag) == "Player") {
            victim.add_component<TankController>().set_enabled(false);
        }
        auto& s = world.create("Bonus_Bullet");
        s.add_component<engine::SphereCollider>();
        auto& b = s.add_component<Bonus_Bullet>();
        b.target = c.side;
        // The contact is built by hand and passed straight to the handler, so the result depends
        // on tag and side and not on physics.
        engine::Collision hit;
        hit.game_object = &victim;
        b.on_contact_begin(hit);
        EXPECT_EQ(b.exploded(), c.explodes);
        // Damage shows in a different place for each victim: an enemy loses lives, the player
        // loses life bar. Untagged and Bound victims have no EnemyAI, so for them the test checks
        // that the player's bar stayed full.
        const bool damaged = enemy ? enemy->lifes < 5 : player_state().ALL_LIFE_BAR < kFullBar;
        EXPECT_EQ(damaged, c.damages);
        world.destroy(&s);
        world.destroy(&victim);
        frame();
    }
}

}  // namespace

namespace {

TEST_F(BonusSourcesTest, DroppedCrateLandsAndStaysClosed) {
    auto& crate = world.spawn(content::dropped_box_template(), {1, 20, 1});
    seconds(4);
    EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.05f);
    // A life still at 1 shows that hitting the ground after a fall from 20 does not count as a
    // hit.
    EXPECT_EQ(crate.get_component<BonusBox>()->LIFE, 1);
}

}  // namespace
