// SPDX-License-Identifier: MIT
// Exploding barrels and the explosion impulse.
#include <gtest/gtest.h>

#include "../enemies/EnemyArena.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "destruction/PhysicExplode.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "templates/DestructibleTemplates.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

// Walks one blast through its whole life. The tank starts with 10 lifes and loses one per entry
// into the volume (10, 9, 8), while the neighbour barrel, 1.2 away, must come through untouched.
TEST(Barrel, BlastHurtsATankOncePerEntryShattersBreakablesAndSparesTheNextBarrel) {
    EnemyArena a;
    auto& barrel = a.world.spawn(content::explosive_barrel_template(), {0, 0, 0});
    auto& neighbour = a.world.spawn(content::explosive_barrel_template(), {1.2f, 0, 0});
    barrel.get_component<ExplosiveBarrel>()->power = 1;
    // With no move speed the tank stays where it is put, so the set_position calls below decide
    // when it enters the volume.
    auto& tank = a.enemy({0, 0.35f, 1.6f}, [](EnemyAI& e) {
        e.lifes = 10;
        e.enemyMoveSpeed = 0;
    });
    auto& crate =
        a.box("Crate", {-1.5f, 0.35f, 0}, {0.6f, 0.6f, 0.6f}, "Breakable", GameLayers::Scenery);
    crate.add_component<BreakableObject>();
    // Turns false once the barrel is destroyed; the plain reference above must not be used after
    // that.
    engine::Ref<engine::GameObject> barrel_ref = barrel;
    a.frames(5);

    barrel.get_component<ExplosiveBarrel>()->Explode();
    a.frames(15);  // 0.25 s: the volume is at full size
    EXPECT_EQ(tank.lifes, 9);
    EXPECT_FALSE(neighbour.get_component<ExplosiveBarrel>()->has_exploded());
    // A shattered crate is recognised by its disabled collider.
    EXPECT_FALSE(crate.get_component<engine::Collider>()->enabled());

    // Out of the volume and back in while it lasts: hurt again.
    tank.transform().set_position({0, 0.35f, 9});
    // A few frames at the far spot let the exit register; without them the return would not count
    // as a new entry.
    a.frames(3);
    tank.transform().set_position({0, 0.35f, 1.6f});
    a.frames(3);
    EXPECT_EQ(tank.lifes, 8);
    // One more second costs no further life, since damage goes by entry and not by time spent
    // inside.
    a.frames(60);
    EXPECT_EQ(tank.lifes, 8);
    EXPECT_FALSE(neighbour.get_component<ExplosiveBarrel>()->has_exploded());
    EXPECT_TRUE(neighbour.get_component<engine::MeshRenderer>()->enabled());
    // Since the blast 15 + 3 + 3 + 60 + 120 = 201 frames have run, about 3.35 s, which is past the
    // barrel's 3 s.
    a.frames(2 * 60);
    EXPECT_FALSE(barrel_ref);  // gone 3 s after the blast
}

TEST(Barrel, VolumeIgnoresEverythingBeforeTheExplosion) {
    EnemyArena a;
    auto& barrel = a.world.spawn(content::explosive_barrel_template(), {0, 0, 0});
    auto& tank = a.enemy({0, 0.35f, 0.6f}, [](EnemyAI& e) {
        e.lifes = 10;
        e.enemyMoveSpeed = 0;
    });
    // Grown by hand, without exploding: the tank inside is not hurt.
    barrel.get_component<engine::SphereCollider>()->set_radius(2.0f);
    // The tank stands 0.6 from the centre of a volume of radius 2, so the overlap is certain and
    // only the missing Explode() keeps its lifes at 10.
    a.frames(10);
    EXPECT_EQ(tank.lifes, 10);
}

TEST(PhysicExplodeTest, PushesNearbyBodiesOnceExceptBulletsAndChildColliders) {
    EnemyArena a(false);
    // Returns the body by reference, hence the auto& return type. Gravity is off so that any
    // velocity seen later comes from the blast.
    auto ball = [&](const char* name, glm::vec3 pos, const char* tag = "Untagged") -> auto& {
        auto& o = a.world.create(name);
        o.set_tag(tag);
        o.transform().set_position(pos);
        o.add_component<engine::SphereCollider>().set_radius(0.2f);
        auto& rb = o.add_component<engine::RigidBody>();
        rb.set_use_gravity(false);
        return rb;
    };
    auto& near = ball("Near", {2, 0, 0});
    // As far from the centre as Near, so only its "bul" tag can explain why it is not pushed.
    auto& shell = ball("Shell", {-2, 0, 0}, "bul");
    auto& far = ball("Far", {0, 0, 6});
    // A tank: the body on the root, the collider on a child.
    auto& tank = a.world.create("Tank");
    tank.transform().set_position({0, 0, 2});
    auto& tank_rb = tank.add_component<engine::RigidBody>();
    tank_rb.set_use_gravity(false);
    // The tank is also 2 from the centre, within reach; what sets it apart from Near is that its
    // collider sits on a child without a body of its own.
    a.world.create("hull", &tank).add_component<engine::BoxCollider>();
    a.frames(2);

    // Nothing is called on the component: adding it is enough, and the push comes during the next
    // frames.
    auto& fx = a.world.create("Blast").add_component<PhysicExplode>();
    (void)fx;
    a.frames(2);
    EXPECT_GT(near.velocity().x, 0.1f);
    EXPECT_GT(near.velocity().y, 0.0f);  // lifted by the upward modifier
    EXPECT_EQ(shell.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(far.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(tank_rb.velocity(), glm::vec3(0.0f));
    glm::vec3 v = near.velocity();
    // Half a second without gravity should leave the velocity as it was; a second push would show
    // as a difference.
    a.frames(30);
    EXPECT_NEAR(glm::distance(near.velocity(), v), 0.0f, 1e-3f);  // once only
}
