// SPDX-License-Identifier: MIT
// Brick walls: damage textures, crumbling, bonus drops; breakables.
#include <gtest/gtest.h>

#include "../enemies/EnemyArena.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {

// Named templates that count their copies.
struct Spawns {
    std::map<std::string, int> count;
    // Not owned: each pointer is good only while the world still holds that bonus.
    std::vector<engine::GameObject*> bonuses;
    engine::Template make(const std::string& name, bool bonus = false) {
        // The callback keeps a pointer to this Spawns, so the object must stay in place and
        // outlive every spawn from its templates.
        return engine::Template(name, [this, name, bonus](engine::GameObject& root) {
            ++count[name];
            if (bonus) bonuses.push_back(&root);
        });
    }
};

struct BrickRig {
    // Filled by the first add() and then shared by all bricks of the rig.
    std::array<engine::TexturePtr, 4> stages;
    engine::TexturePtr intact = std::make_shared<engine::Texture>(1, 1);
    Spawns spawns;

    Brick& add(EnemyArena& a, int life, std::size_t bonus_count = 1, glm::vec3 pos = {2, 0, 3}) {
        auto& o = a.world.create("Brick");
        o.set_tag("Bricks");
        o.transform().set_position(pos);
        auto material = engine::Material::make("bricks");
        material->main_texture = intact;
        auto& r = o.add_component<engine::MeshRenderer>(engine::Mesh::box(), material);
        auto& b = o.add_component<Brick>();
        b.Life_Brick = life;
        for (auto& t : stages) {
            // Created only once. New textures on each call would make stage() return 99 for bricks
            // added earlier. They are all 1x1, so only the pointer tells one stage from another.
            if (!t) t = std::make_shared<engine::Texture>(1, 1);
            b.Brick_Material.push_back(t);
        }
        b.Brick_Obj = r;
        b.Smoke_P = spawns.make("smoke");
        b.BrickD = spawns.make("debris");
        for (std::size_t i = 0; i < bonus_count; ++i)
            b.BonusObj.push_back(spawns.make("bonus" + std::to_string(i), true));
        return b;
    }
    // -1: intact look, 0..3: the damage stage shown.
    int stage(Brick& b) const {
        auto tex = b.Brick_Obj->material().main_texture;
        for (int i = 0; i < 4; ++i)
            if (tex == stages[static_cast<std::size_t>(i)]) return i;
        // 99 matches no expected value, so an unknown texture fails the comparison instead of
        // passing as intact.
        return tex == intact ? -1 : 99;
    }
};

}  // namespace

TEST(BrickDamage, TexturesFollowTheLastFourHitPointsAndTheWallCrumblesOnce) {
    struct Case {
        const char* what;
        int life;
        std::vector<int> hits;
        // Read with the same index as hits, so both lists must have the same length.
        std::vector<int> stages;  // after each hit
        bool crumbles;
    };
    // With 1 to 4 hit points left the stage is 4 minus what is left: 6 falls to 5 (intact), then
    // 4, 3, 2, 1 show 0, 1, 2, 3, and the last hit keeps 3. Damage 0 at 3 still refreshes the look
    // to stage 1. Overkill takes 2 to below zero without passing a stage, so the look stays
    // intact.
    const std::vector<Case> cases = {
        {"six hit points", 6, {1, 1, 1, 1, 1, 1}, {-1, 0, 1, 2, 3, 3}, true},
        {"damage 0 at 3", 3, {0}, {1}, false},
        {"overkill at 2", 2, {3}, {-1}, true},
        {"more than four looks intact", 9, {2}, {-1}, false},
    };
    for (const Case& c : cases) {
        // A new arena and rig for each case, so the spawn counts start from zero.
        EnemyArena a(false);
        BrickRig rig;
        Brick& b = rig.add(a, c.life);
        // Turns false once the object is removed. The reference b must not be used after that, so
        // all calls on it come before the next frame.
        engine::Ref<engine::GameObject> obj = b.game_object();
        a.frames(1);
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            b.Add_Damage_Brick(c.hits[i]);
            EXPECT_EQ(rig.stage(b), c.stages[i]) << c.what << " hit " << i;
        }
        EXPECT_EQ(b.crumbled(), c.crumbles) << c.what;
        // In the two cases that do not crumble this hit lands for real, but leaves 2 and 6 points,
        // so there is still no debris.
        b.Add_Damage_Brick(1);  // a hit on a crumbled brick changes nothing
        EXPECT_EQ(rig.spawns.count["debris"], c.crumbles ? 1 : 0) << c.what;
        a.frames(1);
        EXPECT_EQ(static_cast<bool>(obj), !c.crumbles) << c.what;
        EXPECT_EQ(rig.spawns.count["smoke"], c.crumbles ? 1 : 0) << c.what;
    }
}

TEST(BrickDamage, AboutOneInSixLeavesABonusLyingFlatEachEquallyLikely) {
    EnemyArena a(false);
    BrickRig rig;
    const int bricks = 6000;
    // One hit point and one hit, so each brick crumbles inside the call, and no frame is needed
    // before counting.
    for (int i = 0; i < bricks; ++i) rig.add(a, 1, 3).Add_Damage_Brick(1);
    const auto& n = rig.spawns.count;
    // at() throws for a name that was never spawned, so a bonus that never drops fails the test
    // here.
    int drops = n.at("bonus0") + n.at("bonus1") + n.at("bonus2");
    // About 1000 drops are expected. The chance spread of the rate is near 0.005 and that of each
    // bonus's share near 0.015, so both tolerances are a little over three times the spread.
    EXPECT_NEAR(drops / static_cast<double>(bricks), 1.0 / 6, 0.015);
    for (const char* k : {"bonus0", "bonus1", "bonus2"})
        EXPECT_NEAR(n.at(k) / static_cast<double>(drops), 1.0 / 3, 0.05) << k;
    EXPECT_EQ(n.at("debris"), bricks);
    EXPECT_EQ(n.at("smoke"), bricks);
    ASSERT_FALSE(rig.spawns.bonuses.empty());
    engine::GameObject* bonus = rig.spawns.bonuses.front();
    // Half a unit above the brick, which stood at (2, 0, 3).
    EXPECT_EQ(bonus->transform().position(), glm::vec3(2, 0.5f, 3));
    // Compared by angle, because a quaternion and its negative are the same rotation.
    EXPECT_LT(engine::math::angle(bonus->transform().rotation(), engine::math::euler({90, 0, 0})),
              1e-3f);

    // An empty bonus list still crumbles completely and drops nothing.
    EnemyArena b(false);
    BrickRig bare;
    // At one in six, about ten of these 60 bricks would be due a bonus, so the empty list is
    // really reached.
    for (int i = 0; i < 60; ++i) bare.add(b, 1, 0).Add_Damage_Brick(1);
    b.frames(1);
    EXPECT_EQ(bare.spawns.count["debris"], 60);
    EXPECT_EQ(bare.spawns.count["smoke"], 60);
    EXPECT_TRUE(bare.spawns.bonuses.empty());
    EXPECT_TRUE(b.world.find_objects_of_type<Brick>().empty());
}

TEST(Breakable, ShattersAtOnceAndGoesASecondLater) {
    EnemyArena a(false);
    Spawns spawns;
    auto& o = a.box("Crate", {0, 0.5f, 0}, {1, 1, 1}, "Breakable");
    auto& r =
        o.add_component<engine::MeshRenderer>(engine::Mesh::box(), engine::Material::make("m"));
    auto& b = o.add_component<BreakableObject>();
    b.explosionPrefab = spawns.make("shatter");
    engine::Ref<engine::GameObject> ref = o;
    a.frames(1);
    b.StartBreak();
    EXPECT_FALSE(r.enabled());
    EXPECT_FALSE(o.get_component<engine::Collider>()->enabled());
    b.StartBreak();  // no guard: a second effect
    EXPECT_EQ(spawns.count["shatter"], 2);
    // 55 frames are about 0.92 s and 65 about 1.08 s, which brackets the one second without
    // depending on the exact frame.
    a.frames(55);
    EXPECT_TRUE(ref);
    a.frames(10);
    EXPECT_FALSE(ref);
}
