// SPDX-License-Identifier: MIT
// The projectile family: hit rules by side, tag and kind; the bouncing
// shell's border count and flight; the missile's target choice and end;
// the mine's fuse.
#include <gtest/gtest.h>

#include <ostream>

#include "ArenaFixture.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "level/LevelState.hpp"
#include "player/TankController.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/BounceBullet.hpp"
#include "weapons/HomingMissile.hpp"
#include "weapons/Mine.hpp"
#include "weapons/MortarBomb.hpp"

using namespace treadfire;

namespace {

// Launches single projectiles in the arena and checks what they do to whatever they touch. Hit
// rules are tested by handing a made-up collision straight to the shot, without physics, while
// flight, steering, target choice and fuses run through real steps. A shot counts as exploded once
// its collider is off, because the object itself stays in the world for a while afterwards.
// Missile tests step once after placing enemies, since the target is chosen during launch.
struct ProjectileTest : arena::ArenaFixture {
    // Spawns a shot of power 3 and starts it at once, as a gun would. By default it sits at the
    // origin at height 1 and, with no rotation, faces +Z. No frame has run on return.
    BaseBullet& launch(BulletType kind, Target side, glm::vec3 pos = {0, 1, 0},
                       glm::quat rot = {1, 0, 0, 0}) {
        auto& o = world.spawn(content::projectile_template(kind, 3, side), pos, rot);
        auto& b = *o.get_component<BaseBullet>();
        b.StartMove(side);
        return b;
    }
    // An idle victim: its behaviour is there for the hit rules, switched off
    // so it does not act on its own.
    template <class T>
    T& victim(const char* tag, glm::vec3 pos = {5, 1, 5}) {
        // The tag doubles as the object's name. The helper adds no collider of its own, so tests
        // that need one attach it themselves.
        auto& o = world.create(tag);
        o.set_tag(tag);
        o.transform().set_position(pos);
        auto& t = o.add_component<T>();
        t.set_enabled(false);
        return t;
    }
    // Only the other object is filled in; there are no contact points or normals, so this serves
    // the rules that ask what was hit, not how the shot rebounds.
    engine::Collision touch(engine::GameObject& other) {
        engine::Collision c;
        c.game_object = &other;
        return c;
    }
    // A shot without any collider reads as not exploded.
    static bool exploded(BaseBullet& b) {
        auto* c = b.game_object().get_component<engine::Collider>();
        return c && !c->enabled();
    }
    // Unlike a plain victim, this enemy has a collider and the Enemy layer, so physics queries can
    // find it when a missile looks for a target.
    engine::GameObject& enemy_at(glm::vec3 pos) {
        auto& e = victim<EnemyAI>("Enemy", pos);
        e.game_object().set_layer(GameLayers::Enemy);
        e.game_object().add_component<engine::SphereCollider>().set_radius(0.6f);
        return e.game_object();
    }
};

// Shots are of power 3. `damage` is what the victim lost: an enemy's lifes,
// the player's life bar, a brick's hit points; 1 for a breakable shattered
// or a barrel set off.
struct HitCase {
    const char* name;
    BulletType kind;
    Target side;
    const char* tag;
    bool explodes;
    int damage;
};
// Test listings name a case by its name; the default prints its bytes, a
// pointer among them, which differ from run to run.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HitRuleTest : public ProjectileTest, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

TEST_P(HitRuleTest, ContactFollowsTheRules) {
    const HitCase& c = GetParam();
    BaseBullet& shot = launch(c.kind, c.side);
    engine::GameObject* other = nullptr;
    // Each branch below replaces this with a reader for its own victim. The plain rock keeps it,
    // as it has nothing to lose.
    std::function<int()> damage = [] { return 0; };
    std::string tag = c.tag;
    if (tag == "Enemy") {
        EnemyAI& enemy = victim<EnemyAI>("Enemy");
        // Ten is more than one shot can take, so the loss is exact: a hit of power 3 leaves 7 and
        // reads as 3.
        enemy.lifes = 10;
        other = &enemy.game_object();
        damage = [&enemy] { return 10 - enemy.lifes; };
    } else if (tag == "Player") {
        other = &victim<TankController>("Player").game_object();
        // The fixture fills the life bar beforehand, so a hit that leaves 27 reads as 3.
        damage = [this] { return static_cast<int>(30.0f - player_state().ALL_LIFE_BAR); };
    } else if (tag == "Bricks") {
        Brick& brick = victim<Brick>("Bricks");
        brick.Life_Brick = 10;
        other = &brick.game_object();
        damage = [&brick] { return 10 - brick.Life_Brick; };
    } else if (tag == "Breakable") {
        other = &victim<BreakableObject>("Breakable").game_object();
        auto& body = other->add_component<engine::BoxCollider>();
        // A shattered breakable is recognised by its disabled box, which is why the branch adds
        // one first.
        damage = [&body] { return body.enabled() ? 0 : 1; };
    } else if (tag == "Explosive") {
        ExplosiveBarrel& barrel = victim<ExplosiveBarrel>("Explosive");
        other = &barrel.game_object();
        damage = [&barrel] { return barrel.has_exploded() ? 1 : 0; };
    } else {
        other = &world.create("Rock");
    }
    // No frame runs between this contact and the checks, so the victims captured by reference are
    // still there to be read.
    shot.on_contact_begin(touch(*other));
    EXPECT_EQ(exploded(shot), c.explodes);
    EXPECT_EQ(damage(), c.damage);
    if (tag != "Player") {
        // A shot that touched anything else must leave the player's life alone.
        EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, kFullBar);
    }
    // The mode is set only when the player really lost life; a player's own shot that touches the
    // player leaves it at 0.
    EXPECT_EQ(level_state().SNAKE_MODE, tag == "Player" && c.damage > 0 ? 1 : 0);
}

// In this table mortar shells and missiles explode on whatever they touch but hurt a tank only if
// it is on the side they are aimed at, while shells glance off their own side and off rock. Bricks
// lose 1 although the shots have power 3. The names become test names, so they must stay unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, HitRuleTest,
    ::testing::Values(
        HitCase{"PlayerShellHitsEnemy", BulletType::BounceBullet, Target::Enemy, "Enemy", true, 3},
        HitCase{"EnemyShellGlancesOffEnemy", BulletType::BounceBullet, Target::Player, "Enemy",
                false, 0},
        HitCase{"EnemyMortarOnEnemyExplodesHarmless", BulletType::MortarBomb, Target::Player,
                "Enemy", true, 0},
        HitCase{"EnemyMissileOnEnemyExplodesHarmless", BulletType::HomingMissile, Target::Player,
                "Enemy", true, 0},
        HitCase{"EnemyMineStaysUnderEnemy", BulletType::Mine, Target::Player, "Enemy", false, 0},
        HitCase{"EnemyMineHitsPlayer", BulletType::Mine, Target::Player, "Player", true, 3},
        HitCase{"EnemyShellHitsPlayer", BulletType::BounceBullet, Target::Player, "Player", true,
                3},
        HitCase{"PlayerMortarOnPlayerExplodesHarmless", BulletType::MortarBomb, Target::Enemy,
                "Player", true, 0},
        HitCase{"PlayerShellGlancesOffPlayer", BulletType::BounceBullet, Target::Enemy, "Player",
                false, 0},
        HitCase{"ShellOnBricksTakesOne", BulletType::BounceBullet, Target::Enemy, "Bricks", true,
                1},
        HitCase{"EnemyMortarOnBricksTakesOne", BulletType::MortarBomb, Target::Player, "Bricks",
                true, 1},
        HitCase{"MineUnderBreakable", BulletType::Mine, Target::Enemy, "Breakable", true, 1},
        HitCase{"MissileOnBarrel", BulletType::HomingMissile, Target::Player, "Explosive", true, 1},
        HitCase{"ShellGlancesOffRock", BulletType::BounceBullet, Target::Enemy, "Untagged", false,
                0},
        HitCase{"MineIgnoresGround", BulletType::Mine, Target::Enemy, "Untagged", false, 0},
        HitCase{"MortarOnRock", BulletType::MortarBomb, Target::Enemy, "Untagged", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ExplosionHidesTheShellAndRemovesItLater) {
    BaseBullet& shot = launch(BulletType::MortarBomb, Target::Enemy);
    // A Ref turns false once its object is destroyed, so the removal can be checked without
    // touching a dead object.
    engine::Ref<engine::GameObject> ref = &shot.game_object();
    shot.Explode();
    EXPECT_EQ(count_named("SmallExplosion"), 1);
    for (auto* r : ref->get_components<engine::MeshRenderer>()) EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(ref->get_component<engine::RigidBody>()->is_sleeping());
    seconds(2.1);
    EXPECT_FALSE(ref);
    // The shell is gone at 2.1 s while its effect is still shown; by 3.1 s the effect has gone
    // too. The two lifetimes are separate.
    EXPECT_EQ(count_named("SmallExplosion"), 1);
    seconds(1.0);
    EXPECT_EQ(count_named("SmallExplosion"), 0);
}

TEST_F(ProjectileTest, BouncingShellExplodesOnItsSecondBorderContact) {
    auto& shot = static_cast<BounceBullet&>(launch(BulletType::BounceBullet, Target::Enemy));
    auto& border = wall("Border", "Bound", {10, 1, 0}, {1, 2, 10});
    auto& rock = world.create("Rock");
    // The border is passed in by hand and no step runs, so its position plays no part in the
    // count.
    shot.on_contact_begin(touch(border));
    shot.on_contact_begin(touch(rock));  // other objects never count
    EXPECT_FALSE(exploded(shot));
    EXPECT_EQ(shot.bounces, 1);
    shot.on_contact_begin(touch(border));
    EXPECT_TRUE(exploded(shot));
}

TEST_F(ProjectileTest, BouncingShellFliesReboundsAndFacesAlongTheRebound) {
    // The walls are 1 unit thick and centred at x = 4 and -4, so their inner faces stand at 3.5
    // and -3.5.
    wall("BorderE", "Bound", {4, 1, 0}, {1, 3, 10});
    wall("BorderW", "Bound", {-4, 1, 0}, {1, 3, 10});
    // Heading +X (yaw 90).
    auto& shot = static_cast<BounceBullet&>(launch(BulletType::BounceBullet, Target::Enemy,
                                                   {0, 1, 0}, engine::math::euler({0, 90, 0})));
    frame();
    auto* rb = shot.game_object().get_component<engine::RigidBody>();
    step(2);
    // The expected speed is about 16.67 units per second. Pushing on every step would already give
    // a multiple of that, so the shell must be pushed once and then coast.
    EXPECT_NEAR(rb->velocity().x, 100.0f * 0.02f / 0.12f, 0.1f);  // one step of force
    float max_x = 0;
    bool turned = false;
    // At about 0.33 units per step, the 3.5 units to the first wall and the 7 back take some 32
    // steps, so 100 leave room to spare.
    for (int i = 0; i < 100 && !exploded(shot); ++i) {
        step();
        max_x = std::max(max_x, shot.transform().position().x);
        // Between the two contacts the shell has to point towards -X, so it turns to face its new
        // course instead of flying backwards.
        if (shot.bounces == 1 && shot.transform().forward().x < -0.9f) turned = true;
    }
    EXPECT_TRUE(exploded(shot));
    EXPECT_TRUE(turned);
    EXPECT_LT(max_x, 3.6f);                           // it never went through the wall
    EXPECT_LT(shot.transform().position().x, -3.0f);  // it ended at the far border
}

TEST_F(ProjectileTest, MissilePrefersTheNearestVisibleEnemyAhead) {
    // 31.6 squared is 998.56, just inside the limit of 1000, and still wins over the much closer
    // enemy behind.
    engine::GameObject& far_ahead = enemy_at({0, 1, 31.6f});  // squared distance about 999
    enemy_at({0, 1, -3.16f});                                 // about 10, behind
    // The step brings the new colliders into the physics world before the missile chooses its
    // target.
    step();
    auto& m = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    EXPECT_EQ(m.target_object(), &far_ahead);

    // Among several ahead the nearest, wherever it stands in the list.
    world.destroy(&m.game_object());                    // out of the next one's sight lines
    engine::GameObject& nearest = enemy_at({3, 1, 8});  // 74
    enemy_at({-5, 1, 14});                              // 222
    step();
    auto& m2 = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    // The enemy 3.16 units behind is still nearer than this one, so being ahead counts before
    // distance does.
    EXPECT_EQ(m2.target_object(), &nearest);
}

TEST_F(ProjectileTest, MissileNeverPicksAnEnemyAtSquaredDistanceThousand) {
    // 10 * 10 + 30 * 30 is exactly 1000 at equal height, which shows that the limit itself is out
    // of range.
    enemy_at({10, 1, 30});  // exactly 1000
    step();
    auto& m = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    EXPECT_EQ(m.target_object(), nullptr);
    engine::GameObject& behind = enemy_at({3, 1, -1});
    step();
    auto& m2 = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    // An enemy behind is taken when none ahead is in range, so the preference for targets ahead is
    // not a filter.
    EXPECT_EQ(m2.target_object(), &behind);
}

TEST_F(ProjectileTest, MissileExplodesWhenItsTargetIsRemoved) {
    engine::GameObject& e = enemy_at({0, 1, 20});
    step();
    auto& m = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    ASSERT_EQ(m.target_object(), &e);
    step(3);
    EXPECT_TRUE(m.active());
    // The missile must already be flying towards its target, so the explosion below comes from
    // losing it and not from a failed launch.
    EXPECT_GT(m.game_object().get_component<engine::RigidBody>()->velocity().z, 1.0f);
    world.destroy(&e);
    // Two steps leave time for the enemy to be removed and for the missile to notice.
    step(2);
    EXPECT_FALSE(m.active());
    EXPECT_TRUE(exploded(m));
}

TEST_F(ProjectileTest, MissileSteersAtMostSevenDegreesPerStep) {
    enemy_at({20, 1, 0});  // straight to the right of a missile heading +Z
    step();
    auto& m = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    frame();
    step();
    float yaw = m.transform().euler_angles().y;
    // The target is 90 degrees to the right, so the yaw has to grow from 0 but may not jump to the
    // full angle.
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LE(yaw, 7.0f * 2 + 0.01f);  // two steps at most have run
}

TEST_F(ProjectileTest, MissileEndsOnItsFirstContactOnly) {
    auto& m = static_cast<HomingMissile&>(launch(BulletType::HomingMissile, Target::Enemy));
    auto& rock = world.create("Rock");
    m.on_contact_begin(touch(rock));
    // The shot is still in the world after the first contact and can be told of another, so it has
    // to remember that it has ended.
    m.on_contact_begin(touch(rock));
    EXPECT_EQ(count_named("SmallExplosion"), 1);
}

TEST_F(ProjectileTest, MineExplodesOnceWhetherByContactOrFuse) {
    auto& mine = launch(BulletType::Mine, Target::Player, {0, 0.3f, 0});
    auto& tank = victim<TankController>("Player");
    seconds(1.0);
    mine.on_contact_begin(touch(tank.game_object()));
    EXPECT_TRUE(exploded(mine));
    EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, 27.0f);
    // The contact came at 1.0 s, so at 4.2 s its effect, which lasts at most 3.1 s, has been
    // removed.
    seconds(3.2);  // the first explosion has gone
    seconds(1.5);  // past the fuse
    // The clock is at 5.7 s. A second explosion from a fuse ending near 5 s would still be visible
    // here, and its damage would show in the life bar.
    EXPECT_EQ(count_named("SmallExplosion"), 0);
    EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, 27.0f);

    // Left alone, a mine goes off when its fuse ends.
    auto& other = launch(BulletType::Mine, Target::Player, {3, 0.3f, 0});
    // Checks at 4.9 s and 5.1 s bracket the fuse, so a change of its length by more than a tenth
    // of a second or so fails one of them.
    seconds(4.9);
    EXPECT_FALSE(exploded(other));
    seconds(0.2);
    EXPECT_TRUE(exploded(other));
}
