// SPDX-License-Identifier: MIT
// The gun: bursts and the reload pause, firing only while Playing, one
// projectile per muzzle, trails and sides.
#include <gtest/gtest.h>

#include "ArenaFixture.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "level/GameLayers.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/BaseBullet.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;

namespace {

// Fires a cannon on a bare turret inside the arena and counts the objects that appear in the world
// by name. Each test builds its gun through make, which runs a frame so the gun has started before
// the first shot. Time moves only when a test steps it, so several shots can be fired within one
// instant and the reload pause measured from outside.
struct CannonTest : arena::ArenaFixture {
    Cannon& make(content::CannonSetup setup) {
        auto& turret = world.create("Turret");
        turret.transform().set_position({0, 1, 0});
        Cannon& gun = content::add_cannon(turret, setup);
        frame();  // start
        return gun;
    }
    // Counts live objects with the default shell's name, so shots of other types do not show up
    // here.
    int shells() { return count_named("BounceBullet"); }
};

}  // namespace

TEST_F(CannonTest, BurstOfThreeThenReloadPause) {
    Cannon& gun = make({});
    // No frame runs between these calls: shots within a burst need no waiting time, and the third
    // one starts the pause.
    for (int i = 0; i < 3; ++i) gun.Fire();
    EXPECT_EQ(shells(), 3);
    EXPECT_TRUE(gun.reloading());
    gun.Fire();  // during the pause: dropped, not counted
    EXPECT_EQ(shells(), 3);
    seconds(0.6);
    // Still dropped at 0.6 s, yet the gun is ready at 0.8 s. The pause thus ends between the two,
    // and a dropped shot does not start it over.
    gun.Fire();
    EXPECT_EQ(shells(), 3);
    seconds(0.2);
    EXPECT_FALSE(gun.reloading());
    gun.Fire();
    EXPECT_EQ(shells(), 4);
    EXPECT_EQ(gun.shots_left(), 2);  // a fresh burst of three
}

TEST_F(CannonTest, BurstOfOneReloadsAfterEveryShot) {
    content::CannonSetup setup;
    setup.maxShootsInRow = 1;
    Cannon& gun = make(setup);
    gun.Fire();
    EXPECT_TRUE(gun.reloading());
}

TEST_F(CannonTest, FiresOnlyWhilePlaying) {
    Cannon& gun = make({});
    for (GameState s : {GameState::None, GameState::Paused, GameState::GameOver}) {
        gameplay->SetGameState(s);
        gun.Fire();
        // The overload that takes a point must obey the game state as well.
        gun.Fire({3, 0, 3});
        EXPECT_EQ(shells(), 0) << game_state_name(s);
        // A refused shot takes nothing from the burst.
        EXPECT_EQ(gun.shots_left(), 3) << game_state_name(s);
    }
    gameplay->SetGameState(GameState::Playing);
    gun.Fire();
    EXPECT_EQ(shells(), 1);
}

TEST_F(CannonTest, TwoMuzzlesAndOneFlashPointCountOneShot) {
    content::CannonSetup setup;
    setup.muzzles = {{-0.2f, 0, 1}, {0.2f, 0, 1}};
    Cannon& gun = make(setup);
    // One flash point against two muzzles: shells follow the muzzles, flashes follow their own
    // list, and the burst goes down by one per call to Fire.
    gun.flashPoints.resize(1);
    gun.Fire();
    EXPECT_EQ(shells(), 2);
    EXPECT_EQ(count_named("MuzzleFlash"), 1);
    EXPECT_EQ(gun.shots_left(), 2);
    seconds(2.1);
    EXPECT_EQ(count_named("MuzzleFlash"), 0);  // flashes go after 2 s
}

TEST_F(CannonTest, ShotsTakeTheirSideLayerAndTrail) {
    struct Case {
        Target side;
        BulletType type;
        const char* name;
        int layer;
        bool gets_trail_material;
    };
    // The side names whom the shot is meant to hit, so a shot with side Enemy belongs on the
    // PlayerBullet layer and one with side Player on EnemyBullet.
    for (Case c :
         {Case{Target::Enemy, BulletType::BounceBullet, "BounceBullet", GameLayers::PlayerBullet,
               true},
          Case{Target::Player, BulletType::HomingMissile, "HomingMissile", GameLayers::EnemyBullet,
               true},
          Case{Target::Player, BulletType::Mine, "Mine", GameLayers::EnemyBullet, false}}) {
        content::CannonSetup setup;
        setup.target = c.side;
        setup.type = c.type;
        Cannon& gun = make(setup);
        gun.bulletTrailMaterial = engine::Material::make("test trail");
        gun.Fire();
        engine::GameObject* shot = world.find(c.name);
        ASSERT_NE(shot, nullptr) << c.name;
        EXPECT_EQ(shot->layer(), c.layer) << c.name;
        EXPECT_EQ(shot->get_component<BaseBullet>()->side(), c.side) << c.name;
        auto* trail = shot->get_component<engine::TrailRenderer>();
        // False both when the shot has no trail and when its trail uses another material, so the
        // mine passes either way.
        EXPECT_EQ(trail && trail->material == gun.bulletTrailMaterial, c.gets_trail_material)
            << c.name;
        world.destroy(shot);
        frame();
    }
}

TEST(BaseBulletTest, UnknownSideKeepsTheTemplateLayer) {
    engine::World world;
    auto& o = world.create("Shot");
    o.set_layer(GameLayers::Debris);
    auto& b = o.add_component<BaseBullet>();
    // 7 is none of the sides used in these tests, so StartMove has no layer to choose and must
    // leave the one already set.
    b.StartMove(static_cast<Target>(7));
    EXPECT_EQ(o.layer(), GameLayers::Debris);
}
