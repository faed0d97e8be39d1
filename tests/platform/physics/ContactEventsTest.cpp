// SPDX-License-Identifier: MIT
// Contact and trigger hooks: order, sides, compound bodies, leaving colliders.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsSandbox.hpp"

using namespace engine;
using sandbox::HookLog;
using sandbox::Sandbox;

namespace {

// Drives its body toward +X until told to back off.
struct Driver : Behaviour {
    float speed = 3.0f;
    void on_physics_step() override {
        game_object().get_component<RigidBody>()->set_velocity({speed, 0, 0});
    }
};

// Collapses runs of the same entry: begin, stay×N, end -> begin, stay, end.
std::vector<std::string> runs(std::vector<std::string> v) {
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

TEST(ContactEvents, BodyDrivenIntoWallGetsBeginStaysEndOnBothSides) {
    Sandbox s;
    GameObject& wall = s.wall({3, 2, 0});
    GameObject& tank = s.box("Tank", {0, 1, 0}, {1, 1, 1});
    s.body(tank, 1.0f, false);
    auto& drive = tank.add_component<Driver>();
    HookLog& tank_log = s.listen(tank);
    s.listen(wall);

    s.step(60);  // reaches the wall after ~0.75 s and keeps pushing
    drive.speed = -3.0f;
    s.step(20);

    EXPECT_EQ(runs(s.only("Tank:")),
              (std::vector<std::string>{"Tank:begin:Wall", "Tank:stay:Wall", "Tank:end:Wall"}));
    EXPECT_EQ(runs(s.only("Wall:")),
              (std::vector<std::string>{"Wall:begin:Tank", "Wall:stay:Tank", "Wall:end:Tank"}));
    EXPECT_GT(std::count(s.log.begin(), s.log.end(), "Tank:stay:Wall"), 10);

    ASSERT_EQ(tank_log.begins.size(), 1u);
    const Collision& c = tank_log.begins[0];
    EXPECT_EQ(c.collider, wall.get_component<Collider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_LT(c.contacts[0].normal.x, -0.9f);  // the wall pushes the tank back
    EXPECT_NEAR(c.contacts[0].point.x, 2.75f, 0.05f);
    EXPECT_NEAR(c.relative_velocity.x, 3.0f, 0.01f);
}

TEST(ContactEvents, ChildColliderActsForItsBody) {
    Sandbox s;
    GameObject& wall = s.wall({3, 2, 0});
    GameObject& root = s.world.create("Tank");
    root.transform().set_position({0, 1, 0});
    GameObject& hull = s.world.create("Hull", &root);
    hull.transform().set_local_position({0.5f, 0, 0});
    auto& hull_collider = hull.add_component<BoxCollider>();
    RigidBody& rb = s.body(root, 1.0f, false);
    root.add_component<Driver>();
    s.listen(root);
    s.listen(hull);
    HookLog& wall_log = s.listen(wall);

    s.step(40);

    EXPECT_EQ(hull_collider.attached_rigidbody(), &rb);
    // Both the collider's object and the body's object hear it; the wall is
    // told about the body's object and the child collider.
    EXPECT_FALSE(s.only("Tank:begin:Wall").empty());
    EXPECT_FALSE(s.only("Hull:begin:Wall").empty());
    ASSERT_EQ(wall_log.begins.size(), 1u);
    EXPECT_EQ(wall_log.begins[0].game_object, &root);
    EXPECT_EQ(wall_log.begins[0].collider, &hull_collider);
    EXPECT_EQ(wall_log.begins[0].rigidbody, &rb);
    // The child stopped at the wall: its face at x = 2.75.
    EXPECT_NEAR(hull.transform().position().x, 2.25f, 0.05f);
}

TEST(ContactEvents, GrowingTriggerEntersStandingBodyAndDisablingItExits) {
    Sandbox s;
    s.floor();
    GameObject& tank = s.box("Tank", {0, 0.5f, 0}, {1, 1, 1});
    s.body(tank);
    s.listen(tank);
    GameObject& blast = s.box("Blast", {3, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    auto& volume = *blast.get_component<BoxCollider>();
    volume.set_trigger(true);
    s.listen(blast);

    int entered_at = -1;
    for (int frame = 0; frame < 40 && entered_at < 0; ++frame) {
        volume.set_size(volume.size() + glm::vec3(0.2f));  // as an animation would
        s.step();
        if (!s.only("Blast:enter:Tank").empty()) entered_at = frame;
    }
    // Size 0.2 + 0.2k: at k = 24 (frame 23) the half size 2.5 only touches the
    // tank's face 2.5 away; k = 25 is the first overlap.
    EXPECT_EQ(entered_at, 24);
    EXPECT_EQ(s.only("Tank:enter"), (std::vector<std::string>{"Tank:enter:Blast"}));
    EXPECT_TRUE(s.only("Tank:begin:Blast").empty());  // triggers give no contacts

    s.step(5);
    EXPECT_EQ(s.only("Blast:enter:Tank").size(), 1u);
    EXPECT_EQ(s.only("Blast:enter:Floor").size(), 1u);  // it grew into the floor too
    volume.set_enabled(false);
    EXPECT_EQ(s.only("Tank:exit"), (std::vector<std::string>{"Tank:exit:Blast"}));
    EXPECT_TRUE(s.only("Blast:exit").empty());  // the leaver hears nothing more
    s.step(5);
    EXPECT_EQ(s.only("Tank:exit").size(), 1u);
}

namespace {
// Explodes like a shell: destroys its own object and switches off the
// collider it struck, from inside the hook.
struct Exploder : Behaviour {
    void on_contact_begin(const Collision& c) override {
        world().destroy(&game_object());
        c.collider->set_enabled(false);
        world().spawn(Template("Smoke", [](GameObject&) {}), game_object().transform().position());
    }
};
}  // namespace

TEST(ContactEvents, HooksMayDestroyAndDisableAndLeaversGetNoMore) {
    Sandbox s;
    s.floor();
    GameObject& crate = s.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    s.listen(crate);
    GameObject& shell = s.ball("Shell", {0, 3, 0}, 0.2f);
    s.listen(shell);
    shell.add_component<Exploder>();
    GameObject& other = s.ball("Other", {5, 0.6f, 0}, 0.5f);
    s.listen(other);

    s.step(50);
    // The crate (joined first) hears its begin first. The shell's hook then
    // switches the crate's collider off: the crate hears nothing more, the
    // shell gets its end right after the step's hooks.
    EXPECT_EQ(s.only("Crate:"), (std::vector<std::string>{"Crate:begin:Shell"}));
    EXPECT_EQ(s.only("Shell:"), (std::vector<std::string>{"Shell:begin:Crate", "Shell:end:Crate"}));
    EXPECT_EQ(s.world.find("Shell"), nullptr);
    EXPECT_NE(s.world.find("Smoke"), nullptr);

    // Destroying a resting body ends the floor's contact with it at once; the
    // destroyed object hears nothing.
    GameObject& floor = *s.world.find("Floor");
    s.listen(floor);
    s.step(2);
    s.log.clear();
    s.world.destroy(&other);
    s.world.frame(0.0);  // no step in this frame, only the destruction
    EXPECT_EQ(s.log, (std::vector<std::string>{"Floor:end:Other"}));
}

TEST(ContactEvents, DeactivatedObjectLeavesAndBehavioursThatAreDisabledStillHear) {
    Sandbox s;
    GameObject& floor = s.floor();
    GameObject& box = s.box("Box", {0, 0.5f, 0}, {1, 1, 1});
    s.body(box);
    s.listen(floor);
    HookLog& box_log = s.listen(box);
    box_log.set_enabled(false);
    s.step(3);
    EXPECT_FALSE(s.only("Box:begin:Floor").empty());

    box.set_active(false);
    EXPECT_EQ(s.only("Floor:end"), (std::vector<std::string>{"Floor:end:Box"}));
    s.step(3);
    EXPECT_TRUE(s.only("Box:end").empty());
    // Back again: a fresh begin.
    box.set_active(true);
    s.step(3);
    EXPECT_EQ(s.only("Floor:begin").size(), 2u);
}

TEST(ContactEvents, PickupCollectorRidingOnTankEntersStaticPickup) {
    Sandbox s;
    s.floor();
    GameObject& tank = s.box("Tank", {0, 0.5f, 0}, {1, 1, 1});
    s.body(tank, 10.0f).set_freeze_rotation(true, true, true);
    GameObject& collector = s.box("Collector", {0, 0.5f, 0}, {1.4f, 0.6f, 1.4f});
    collector.transform().set_parent(&tank.transform());
    collector.set_tag("BonusTriggers");
    collector.get_component<Collider>()->set_trigger(true);
    s.listen(collector);
    GameObject& pickup = s.box("Pickup", {4, 0.5f, 0}, {0.8f, 0.8f, 0.8f}, Sandbox::Pickup);
    pickup.get_component<Collider>()->set_trigger(true);
    s.listen(pickup);
    GameObject& enemy_pickup_side = s.box("Decoy", {0, 0.5f, 3}, {0.8f, 0.8f, 0.8f}, Sandbox::Hull);
    enemy_pickup_side.get_component<Collider>()->set_trigger(true);
    tank.add_component<Driver>().speed = 2.0f;

    s.step(150);
    // The collector (a trigger on the tank's body) enters the static pickup,
    // once; the tank's own box enters it too, each collider once, and the
    // collector never triggers on its own body.
    EXPECT_EQ(s.only("Pickup:enter"),
              (std::vector<std::string>{"Pickup:enter:Collector", "Pickup:enter:Tank"}));
    EXPECT_EQ(s.only("Collector:enter"), (std::vector<std::string>{"Collector:enter:Pickup"}));
    EXPECT_FALSE(s.only("Pickup:exit").empty());  // driven on through it
}

TEST(ContactEvents, KinematicBodyPushesAndReportsContacts) {
    Sandbox s;
    GameObject& pusher = s.box("Pusher", {0, 0, 0}, {1, 1, 1});
    s.body(pusher, 1, false).set_kinematic(true);
    GameObject& crate = s.box("Crate", {2, 0, 0}, {1, 1, 1});
    s.body(crate, 1, false);
    s.listen(crate);
    for (int i = 0; i < 30; ++i) {
        pusher.transform().translate({0.1f, 0, 0});
        s.step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);  // not pushed back
    EXPECT_GT(crate.transform().position().x, 3.9f);
    EXPECT_FALSE(s.only("Crate:begin:Pusher").empty());
}

TEST(ContactEvents, WorldTeardownEndsPairsSilently) {
    std::vector<std::string> outside;
    {
        Sandbox s;
        s.listen(s.floor()).log = &outside;
        GameObject& box = s.box("Box", {0, 0.5f, 0}, {1, 1, 1});
        s.body(box);
        s.listen(box).log = &outside;
        s.step(3);
        outside.clear();
    }
    EXPECT_TRUE(outside.empty());
}
