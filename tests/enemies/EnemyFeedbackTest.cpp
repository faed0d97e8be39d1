// SPDX-License-Identifier: MIT
// What a hit on an enemy tank shows: the white flash and the life bar.
#include <gtest/gtest.h>

#include <functional>

#include "../level/ScopedSettings.hpp"
#include "EnemyArena.hpp"
#include "enemies/EnemyHitFlash.hpp"
#include "enemies/EnemyLifeBar.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "templates/EffectTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {

// Spawns one template tank with a chosen number of lives, hits it through AddDamage or straight on
// its lifes field, steps frames, and reads back the hull's material or the life bar's state. The
// tanks all come from heavy(), whose Tank only points at components that belong to the arena's
// world, so it is used while that arena lives. The arenas have no Gameplay, and a frame runs
// between a hit and the reading of its result.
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
    // Set before the first frame, so that this value counts as full life: with 4, one point of
    // damage later reads as 3 / 4 = 0.75 on the bar.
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
    // Each tank starts with 3 lives, so the rows leave 2, 1 and 3, and the last takes 9 from 3 and
    // kills it.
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
        // Taken before the hit, because a flash swaps the shared material. Later checks compare
        // pointers, so the same material object has to come back, not an equal copy.
        const engine::MaterialPtr own = body->shared_material();
        r.hit(*t.ai);
        a.frames(1);
        // Compares two truth values, so the rows that must not flash are checked as strictly as
        // those that must.
        EXPECT_EQ(body->shared_material() == EnemyHitFlash::flash_of(a.world, own), r.flashes)
            << r.what;
        // Together with the frame above this makes flashFrames + 1 frames after the hit, enough
        // for the flash to have ended.
        a.frames(t.flash->flashFrames);
        EXPECT_EQ(body->shared_material(), r.body_after == After::Own ? own : t.ai->TankDistrucT)
            << r.what;
    }
}

// Soft flashes: a hit only lightens the tank, and the kill's flash is a
// dim glow, not a white burst.
TEST(EnemyFeedback, SoftFlashesStayFarFromWhite) {
    treadfire::testing::ScopedSettings settings;
    // Mean of the three colour channels plus the red channel of the emission: plain white without
    // emission gives 1.
    auto whiteness = [](const engine::MaterialPtr& m) {
        return (m->color.r + m->color.g + m->color.b) / 3.0f + m->emission.r;
    };
    auto kill_flash = [](EnemyArena& a) {
        engine::GameObject& fx = a.world.spawn(content::kill_explosion_template(), {4, 0, 4});
        return fx.find_child("Flash")->get_component<engine::ParticleSystem>()->start_color_max;
    };
    float bright_hit = 0.0f, soft_hit = 0.0f;
    glm::vec4 bright_kill{0.0f}, soft_kill{0.0f};
    for (bool soft : {false, true}) {
        // Chosen before the tank and the explosion are spawned, so the setting covers their making
        // as well as the hit.
        settings->soft_flashes = soft;
        EnemyArena a(false);
        Tank t = heavy(a, 3);
        const engine::MaterialPtr own = t.ai->Body_A->shared_material();
        t.ai->AddDamage(1);
        a.frames(1);
        const engine::MaterialPtr hit = t.ai->Body_A->shared_material();
        EXPECT_EQ(hit, EnemyHitFlash::flash_of(a.world, own, soft));
        (soft ? soft_hit : bright_hit) = whiteness(hit) - whiteness(own);
        (soft ? soft_kill : bright_kill) = kill_flash(a);
    }
    EXPECT_GT(soft_hit, 0.0f) << "a soft hit still shows";
    // Both values are gains over the tank's own look: if a bright hit adds 1.0, a soft one must
    // add less than 0.4.
    EXPECT_LT(soft_hit, bright_hit * 0.4f);
    EXPECT_LT(soft_kill.a, 0.5f);
    EXPECT_LT(soft_kill.b, bright_kill.b * 0.5f);
}

TEST(EnemyFeedback, AKillDuringAFlashKeepsTheWreck) {
    EnemyArena a(false);
    Tank t = heavy(a, 2);
    engine::MeshRenderer* body = t.ai->Body_A.get();
    t.ai->AddDamage(1);
    a.frames(1);
    ASSERT_TRUE(t.flash->flashing());
    // The second hit takes the last life while the flash is still on. When the flash runs out it
    // must not put the old look back over the wreck's material.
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
    // Takes 3 lives down to 1, which is 1 / 4 = 0.25 and already in the range drawn with the low
    // fill.
    t.ai->AddDamage(2);
    a.frames(1);
    EXPECT_FLOAT_EQ(t.bar->fraction(), 0.25f);
    EXPECT_EQ(t.bar->fill_for(t.bar->fraction()), t.bar->low);
    t.ai->AddDamage(1);
    a.frames(1);
    EXPECT_FALSE(t.bar->shown());
}
