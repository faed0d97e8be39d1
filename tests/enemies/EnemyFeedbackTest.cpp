// SPDX-License-Identifier: MIT
// What a hit on an enemy tank shows: the white flash and the life bar.
#include <gtest/gtest.h>

#include <functional>

#include "EnemyArena.hpp"
#include "enemies/EnemyHitFlash.hpp"
#include "enemies/EnemyLifeBar.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "templates/EnemyTankTemplates.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {

struct Tank {
    EnemyAI* ai;
    EnemyHitFlash* flash;
    EnemyLifeBar* bar;
};

// A heavy template tank with `lifes`, standing still (no Gameplay), started.
Tank heavy(EnemyArena& a, int lifes) {
    auto& o = a.world.spawn(content::enemy_tank_template(14), {0, 0.515f, 0});
    Tank t{o.get_component<EnemyAI>(), o.get_component<EnemyHitFlash>(),
           o.get_component<EnemyLifeBar>()};
    t.ai->lifes = lifes;
    a.frames(1);
    return t;
}

}  // namespace

TEST(EnemyFeedback, EveryCountedHitFlashesALivingTankAndTheLookComesBack) {
    enum class After { Own, Wreck };
    struct Row {
        const char* what;
        std::function<void(EnemyAI&)> hit;
        bool flashes;
        After body_after;
    };
    const Row rows[] = {
        {"a shell", [](EnemyAI& e) { e.AddDamage(1); }, true, After::Own},
        // Bombs and barrels apply the rule on the field itself.
        {"a barrel", [](EnemyAI& e) { e.lifes -= 2; }, true, After::Own},
        {"no power", [](EnemyAI& e) { e.AddDamage(0); }, false, After::Own},
        {"the killing hit", [](EnemyAI& e) { e.AddDamage(9); }, false, After::Wreck},
    };
    for (const Row& r : rows) {
        EnemyArena a(false);
        Tank t = heavy(a, 3);
        ASSERT_TRUE(t.flash) << r.what;
        engine::MeshRenderer* body = t.ai->Body_A.get();
        const engine::MaterialPtr own = body->shared_material();
        r.hit(*t.ai);
        a.frames(1);
        EXPECT_EQ(body->shared_material() == EnemyHitFlash::flash_of(a.world, own), r.flashes)
            << r.what;
        a.frames(t.flash->flashFrames);
        EXPECT_EQ(body->shared_material(), r.body_after == After::Own ? own : t.ai->TankDistrucT)
            << r.what;
    }
}

TEST(EnemyFeedback, AKillDuringAFlashKeepsTheWreck) {
    EnemyArena a(false);
    Tank t = heavy(a, 2);
    engine::MeshRenderer* body = t.ai->Body_A.get();
    t.ai->AddDamage(1);
    a.frames(1);
    ASSERT_TRUE(t.flash->flashing());
    t.ai->AddDamage(1);
    a.frames(t.flash->flashFrames + 1);
    EXPECT_EQ(body->shared_material(), t.ai->TankDistrucT);
}

TEST(EnemyFeedback, TheLifeBarShowsOnDamagedTanksThatCanTakeMore) {
    struct Row {
        int lifes, full;
        bool alive, shows;
    };
    const Row rows[] = {
        {3, 3, true, false},                                            // full health
        {2, 3, true, true},   {1, 3, true, true}, {0, 3, true, false},  // no life left
        {1, 2, false, false},                                           // the wreck
        {1, 1, true, false},  // one life: the first hit ends it anyway
        {5, 3, true, false},  // above the start (a test's top-up)
    };
    for (const Row& r : rows)
        EXPECT_EQ(EnemyLifeBar::shows(r.lifes, r.full, r.alive), r.shows)
            << r.lifes << "/" << r.full << (r.alive ? "" : " wreck");

    EnemyArena a(false);
    Tank t = heavy(a, 4);
    EXPECT_FALSE(t.bar->shown());
    t.ai->AddDamage(1);
    a.frames(1);
    EXPECT_TRUE(t.bar->shown());
    EXPECT_FLOAT_EQ(t.bar->fraction(), 0.75f);
    t.ai->AddDamage(2);
    a.frames(1);
    EXPECT_FLOAT_EQ(t.bar->fraction(), 0.25f);
    EXPECT_EQ(t.bar->fill_for(t.bar->fraction()), t.bar->low);
    t.ai->AddDamage(1);
    a.frames(1);
    EXPECT_FALSE(t.bar->shown());
}
