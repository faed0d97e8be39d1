// SPDX-License-Identifier: MIT
// Ray casts, sphere overlaps, bounds, layers and the debug wireframe.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsSandbox.hpp"
#include "engine/core/Layers.hpp"

using namespace engine;
using sandbox::Sandbox;

TEST(Queries, RayOfLengthThreeHitsAtTwoPointNineMissesAtThreePointOne) {
    for (float gap : {2.9f, 3.1f}) {
        Sandbox s;
        GameObject& target = s.box("Target", {gap + 0.5f, 0, 0}, {1, 1, 1});
        s.body(target, 1, false);
        RaycastHit hit;
        bool got =
            Physics::raycast({0, 0, 0}, {2, 0, 0}, 3.0f, Physics::default_raycast_layers, hit);
        EXPECT_EQ(got, gap < 3.0f) << gap;
        if (got) {
            EXPECT_NEAR(hit.distance, gap, 1e-3f);
            EXPECT_NEAR(hit.point.x, gap, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
            EXPECT_EQ(hit.game_object, &target);
            EXPECT_EQ(hit.rigidbody, target.get_component<RigidBody>());
        }
    }
}

TEST(Queries, RaysHonourLayerMasksTriggersAndSortAllHits) {
    Sandbox s;
    s.box("Bonus", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, Sandbox::Pickup)
        .get_component<Collider>()
        ->set_trigger(true);
    s.box("Enemy", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, Sandbox::Hull);
    s.box("Wall", {4, 0, 0}, {0.5f, 2, 2});
    s.box("Player", {6, 0, 0}, {0.5f, 0.5f, 0.5f}, Sandbox::Ground);
    RaycastHit hit;

    // A sight ray that looks past hulls and pickups.
    std::uint32_t sight = ~Layers::mask({"Hull", "Pickup"});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 25, sight, hit));
    EXPECT_EQ(hit.game_object->name(), "Wall");
    // Triggers are skipped unless asked for, whatever the mask.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 25, Physics::all_layers, hit));
    EXPECT_EQ(hit.game_object->name(), "Enemy");
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 25, Physics::all_layers, hit, true));
    EXPECT_EQ(hit.game_object->name(), "Bonus");

    std::vector<std::string> names;
    for (auto& h : Physics::raycast_all({0, 0, 0}, {1, 0, 0}, 25, Physics::all_layers))
        names.push_back(h.game_object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Enemy", "Wall", "Player"}));

    // A zero direction (no target known) and a ray from inside a collider hit nothing.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 25, Physics::all_layers, hit));
    EXPECT_FALSE(Physics::raycast({2, 0, 0}, {0, 0, 1}, 25, Physics::all_layers, hit));
    ASSERT_TRUE(Physics::raycast({2, 0, 0}, {1, 0, 0}, 25, Physics::all_layers, hit));
    EXPECT_EQ(hit.game_object->name(), "Wall");
}

TEST(Queries, SphereOverlapFindsShapesByTrueDistance) {
    Sandbox s;
    s.box("Box", {2.2f, 0, 0}, {1, 1, 1});        // face at 1.7: in
    s.box("Corner", {1.6f, 1.6f, 0}, {1, 1, 1});  // corner at 1.56 from the centre: in
    s.box("FarCorner", {2, 2, 0}, {1, 1, 1});     // corner at 2.12: out
    s.ball("Ball", {0, 0, -2.4f}, 0.5f, 1, false);
    // Turning a collider into a trigger makes it join again, so it comes last.
    s.box("Zone", {0, 0, 0}, {1, 1, 1}).get_component<Collider>()->set_trigger(true);
    s.box("Ignored", {0, -1, 0}, {1, 1, 1}, Layers::IgnoreRaycast);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->game_object().name());
        return out;
    };
    EXPECT_EQ(names(Physics::overlap_sphere({0, 0, 0}, 2.0f, Physics::default_raycast_layers)),
              (std::vector<std::string>{"Box", "Corner", "Ball"}));
    EXPECT_EQ(names(Physics::overlap_sphere({0, 0, 0}, 2.0f, Physics::all_layers, true)),
              (std::vector<std::string>{"Box", "Corner", "Ball", "Ignored", "Zone"}));
}

TEST(Queries, BoundsFollowPoseScaleAndSize) {
    Sandbox s;
    GameObject& hull = s.box("Hull", {1, 0, 2}, {2, 1, 4});
    hull.transform().set_euler_angles({0, 90, 0});
    hull.transform().set_local_scale({1, 1, 0.5f});
    Bounds b = hull.get_component<Collider>()->bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);  // the scaled 4-long side now runs along X
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, 2.0f, 1e-5f);

    GameObject& pill = s.world.create("Pill");
    auto& capsule = pill.add_component<CapsuleCollider>();
    capsule.set_direction(2);
    capsule.set_height(3);
    capsule.set_radius(0.25f);
    EXPECT_NEAR(capsule.bounds().extents.z, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.bounds().extents.x, 0.25f, 1e-5f);
}

namespace {
// Installs a table for one test and puts the previous one back.
struct LayerTableScope {
    LayerTable saved = Layers::table();
    explicit LayerTableScope(LayerTable t) { Layers::install(std::move(t)); }
    ~LayerTableScope() { Layers::install(saved); }
};
}  // namespace

TEST(Queries, EmptyLayerTableMeetsEverythingAndARegisteredFilterIsObeyed) {
    {
        Sandbox s;
        LayerTableScope empty{LayerTable{}};
        for (int a = 0; a < Layers::count; ++a)
            for (int b = 0; b < Layers::count; ++b)
                ASSERT_TRUE(Layers::table().collides(a, b)) << a << "," << b;
        s.box("Floor", {0, -0.5f, 0}, {40, 1, 40}).set_layer(21);
        GameObject& ball = s.ball("Ball", {0, 0.5f, 0}, 0.5f);
        ball.set_layer(20);
        s.step(50);
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
        EXPECT_EQ(Layers::name(20), "");
        EXPECT_EQ(Layers::mask({"Ghost", "Default"}), 1u);  // unknown names add nothing
    }
    // "Ghost" passes through "Floor"; a layer with no row still lands on it;
    // one side's row alone never makes a pair meet.
    LayerTable t;
    t.add(20, "Ghost", LayerTable::all & ~LayerTable::bit(21));
    t.add(21, "Floor");
    t.add(22, "Half", LayerTable::bit(22));
    Sandbox s;
    LayerTableScope scope{t};
    EXPECT_FALSE(Layers::table().collides(21, 20));
    EXPECT_FALSE(Layers::table().collides(21, 22));
    EXPECT_FALSE(Layers::table().collides(22, 21));
    EXPECT_TRUE(Layers::table().collides(22, 22));
    EXPECT_EQ(Layers::mask({"Ghost", "Half"}), LayerTable::bit(20) | LayerTable::bit(22));
    s.box("Floor", {0, -0.5f, 0}, {40, 1, 40}).set_layer("Floor");
    GameObject& ghost = s.ball("Ghost", {-2, 0.5f, 0}, 0.5f);
    ghost.set_layer("Ghost");
    GameObject& plain = s.ball("Plain", {2, 0.5f, 0}, 0.5f);
    plain.set_layer(23);
    s.step(50);
    EXPECT_LT(ghost.transform().position().y, 0.0f);
    EXPECT_NEAR(plain.transform().position().y, 0.5f, 0.02f);
    // Queries take their masks by the registered names.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({2, 3, 0}, {0, -1, 0}, 10, Layers::mask({"Floor"}), hit));
    EXPECT_EQ(hit.game_object->name(), "Floor");
}

TEST(Queries, LayerChangeTakesEffectAtTheNextStep) {
    Sandbox s;
    s.floor();  // on "Ground"
    GameObject& pickup = s.ball("Pickup", {0, 0.5f, 0}, 0.5f);
    pickup.set_layer(Sandbox::Pickup);  // pickups do not meet the ground
    s.step(10);
    EXPECT_LT(pickup.transform().position().y, 0.3f);
    pickup.transform().set_position({0, 2, 0});
    pickup.get_component<RigidBody>()->set_velocity({0, 0, 0});
    pickup.set_layer(Sandbox::Loose);
    s.step(100);
    EXPECT_NEAR(pickup.transform().position().y, 0.5f, 0.02f);
}

TEST(Queries, DebugLinesOutlineEveryCollider) {
    Sandbox s;
    s.box("Box", {0, 0, 0}, {1, 1, 1});
    s.step();
    auto lines = s.physics.debug_lines();
    ASSERT_EQ(lines.size(), 12u);
    for (auto& l : lines) EXPECT_NEAR(glm::length(l.to - l.from), 1.0f, 1e-5f);
}

TEST(Queries, LayersApplyPerColliderInsideOneBody) {
    Sandbox s;
    s.box("Wall", {5, 0, 0}, {0.5f, 4, 4}, Sandbox::Hull);
    GameObject& root = s.world.create("Tank");
    GameObject& hull = s.box("Hull", {0, 0, 0}, {1, 1, 1}, Sandbox::Hull);
    hull.transform().set_parent(&root.transform());
    GameObject& skirt = s.box("Skirt", {1.5f, 0, 0}, {1, 0.5f, 0.5f}, Sandbox::Loose);
    skirt.transform().set_parent(&root.transform());
    RigidBody& rb = s.body(root, 1, false);
    rb.set_freeze_rotation(true, true, true);
    rb.set_velocity({3, 0, 0});
    s.step(100);
    // Loose pieces do not meet hulls: the skirt slides into the wall, the hull stops at it.
    EXPECT_NEAR(root.transform().position().x, 4.25f, 0.05f);

    // Rays sort the compound's children by their own layers too.
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({4.25f, 2, 0}, {0, -1, 0}, 5, 1u << Sandbox::Loose, hit));
    EXPECT_FALSE(Physics::raycast({5.75f, 2, 0}, {0, -1, 0}, 5, 1u << Sandbox::Hull, hit));
    ASSERT_TRUE(Physics::raycast({5.75f, 2, 0}, {0, -1, 0}, 5, 1u << Sandbox::Loose, hit));
    EXPECT_EQ(hit.collider, skirt.get_component<Collider>());
    EXPECT_EQ(hit.game_object, &root);
}

// Moves are kept only for the layers asked about; asking about another one
// says the record is not complete for it, and from then on it is kept.
TEST(Queries, ChangesAreKeptForTheLayersAskedAbout) {
    Sandbox s;
    GameObject& wall = s.box("Wall", {0, 0, 0}, {1, 1, 1});
    GameObject& hull = s.box("Hull", {5, 0, 0}, {1, 1, 1}, Sandbox::Hull);
    const std::uint32_t walls = 1u << wall.layer(), hulls = 1u << Sandbox::Hull;
    std::uint64_t since_walls = 0, since_hulls = 0;
    std::vector<Bounds> out;
    EXPECT_FALSE(Physics::changes_since(since_walls, walls, out));  // the record starts
    wall.transform().set_position({0, 0, 2});
    hull.transform().set_position({5, 0, 2});
    s.step();
    EXPECT_TRUE(Physics::changes_since(since_walls, walls, out));
    EXPECT_EQ(out.size(), 2u);  // where the wall was and where it is
    out.clear();
    EXPECT_FALSE(Physics::changes_since(since_hulls, hulls, out));  // hulls were not kept
    hull.transform().set_position({5, 0, 4});
    s.step();
    EXPECT_TRUE(Physics::changes_since(since_hulls, hulls, out));
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    EXPECT_TRUE(Physics::changes_since(since_walls, walls, out));
    EXPECT_TRUE(out.empty());
}

TEST(Queries, NearestHitIsBulletsOwnAnswerToTheBit) {
    // A cluttered field: a row of walls, loose boxes, balls and a two-part
    // body, crossed by rays from outside, from between the pieces and from
    // inside them; each nearest hit must be exactly what Bullet's full walk
    // of the world finds.
    Sandbox s;
    s.floor();
    for (int i = 0; i < 8; ++i) s.wall({-9.0f + 2.5f * i, 1, 6}, {1, 2, 0.5f});
    for (int i = 0; i < 30; ++i) {
        const float x = -8.0f + 0.55f * i, z = -4.0f + 0.3f * static_cast<float>(i % 9);
        if (i % 3 == 0)
            s.ball("Ball", {x, 0.5f, z}, 0.25f);
        else
            s.body(s.box("Box", {x, 0.4f, z}, {0.4f, 0.8f, 0.3f}));
    }
    GameObject& tank = s.box("Tank", {2, 0.5f, 1}, {1.2f, 0.6f, 1.6f});
    s.box("Turret", {2, 1.0f, 1}, {0.5f, 0.4f, 0.5f}).transform().set_parent(&tank.transform());
    s.body(tank, 5.0f);
    s.step(3);

    const btCollisionWorld& bullet = s.physics.bullet_world();
    int hits = 0;
    for (glm::vec3 origin : {glm::vec3(-12, 0.5f, -6), glm::vec3(0, 0.6f, 0), glm::vec3(2, 0.5f, 1),
                             glm::vec3(-8, 0.5f, -4), glm::vec3(5, 3, 9)}) {
        for (int k = 0; k < 48; ++k) {
            const float a = 0.1309f * static_cast<float>(k);
            const glm::vec3 dir(std::cos(a), k % 4 == 0 ? -0.1f : 0.0f, std::sin(a));
            constexpr float kLength = 25.0f;
            RaycastHit hit;
            const bool got = s.physics.raycast(origin, dir, kLength, Physics::all_layers, hit);
            const glm::vec3 to =
                origin + dir / glm::length(dir) * kLength;  // as the query makes it
            btCollisionWorld::ClosestRayResultCallback want(btVector3(origin.x, origin.y, origin.z),
                                                            btVector3(to.x, to.y, to.z));
            want.m_collisionFilterGroup = -1;
            want.m_collisionFilterMask = -1;
            bullet.rayTest(want.m_rayFromWorld, want.m_rayToWorld, want);
            ASSERT_EQ(got, want.hasHit())
                << "origin " << origin.x << "," << origin.z << " ray " << k;
            if (!got) continue;
            ++hits;
            EXPECT_EQ(hit.distance, want.m_closestHitFraction * kLength) << "ray " << k;
            const btVector3& n = want.m_hitNormalWorld;
            EXPECT_EQ(hit.normal, glm::normalize(glm::vec3(n.x(), n.y(), n.z()))) << "ray " << k;
        }
    }
    EXPECT_GT(hits, 100);  // the field is dense enough that most rays meet something
}
