// SPDX-License-Identifier: MIT
// Rigid-body motion: forces, explosions, bounces, swept tests, stability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

#include "PhysicsSandbox.hpp"

using namespace engine;
using sandbox::Sandbox;

// Runs small scenes through the physics and compares the resulting motion with values worked out
// by hand. A test builds its own Sandbox, sets velocities, forces or positions between steps,
// calls step() and reads the bodies back. One step is 0.02 s, so a speed of 5 moves a body 0.1 per
// step. Many bodies are created with gravity off, the last argument of ball(), so that only the
// effect under test moves them.
TEST(Bodies, ForceGainsForceTimesStepOverMassImpulseGainsImpulseOverMass) {
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step, mass 2, push 10
    } cases[] = {{ForceMode::Force, 10 * 0.02f / 2},
                 {ForceMode::Impulse, 10 / 2.0f},
                 {ForceMode::VelocityChange, 10},
                 {ForceMode::Acceleration, 10 * 0.02f}};
    // With push 10 and mass 2 the expected speeds are 0.1, 5, 10 and 0.2, all different, so a
    // mix-up between two modes is caught. A fresh sandbox for each mode keeps the speeds from
    // adding up.
    for (const Case& c : cases) {
        Sandbox s;
        RigidBody& rb = *s.ball("Shell", {0, 5, 0}, 0.1f, 2.0f, false).get_component<RigidBody>();
        rb.add_force({10, 0, 0}, c.mode);
        s.step();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        s.step();  // a force lasts one step only
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Bodies, ExplosionPushesAwayWithFallOffAndLift) {
    Sandbox s;
    GameObject& near = s.ball("Near", {1, 0, 0}, 0.3f, 1, false);
    GameObject& far = s.ball("Far", {3, 0, 0}, 0.3f, 1, false);
    GameObject& outside = s.ball("Outside", {0, 0, 6}, 0.3f, 1, false);
    GameObject& skipped = s.ball("Skipped", {-1, 0, 0}, 0.3f, 1, false);
    skipped.set_tag("bul");

    // What a blast effect does at its start: one impulse per collider in reach,
    // objects tagged "bul" left alone.
    glm::vec3 centre(0.0f);
    // The ball named Outside sits at distance 6 with radius 0.3, so its nearest point is 5.7 away
    // and the query of radius 5 does not return it.
    for (Collider* c : Physics::overlap_sphere(centre, 5.0f)) {
        RigidBody* rb = c->game_object().get_component<RigidBody>();
        if (!rb || c->game_object().compare_tag("bul")) continue;
        rb->add_explosion_force(10, centre, 5, 0.95f, ForceMode::Impulse);
    }
    glm::vec3 vn = near.get_component<RigidBody>()->velocity();
    glm::vec3 vf = far.get_component<RigidBody>()->velocity();
    // Away from the centre, lifted as if pushed from 0.95 below it.
    EXPECT_GT(vn.x, 0.0f);
    // The push runs from (0, -0.95, 0) to the ball at (1, 0, 0), which is the direction (1, 0.95,
    // 0), hence the ratio.
    EXPECT_NEAR(vn.y / vn.x, 0.95f, 1e-4f);
    // The fall-off uses the distance from the real centre, not from the lowered point: 10 * (1 -
    // 1/5) = 8 here and 10 * (1 - 3/5) = 4 for the far ball. With mass 1 the impulse equals the
    // speed.
    EXPECT_NEAR(glm::length(vn), 10 * (1 - 1 / 5.0f), 1e-3f);
    EXPECT_NEAR(glm::length(vf), 10 * (1 - 3 / 5.0f), 1e-3f);
    EXPECT_EQ(outside.get_component<RigidBody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(skipped.get_component<RigidBody>()->velocity(), glm::vec3(0.0f));
}

TEST(Bodies, BouncyShellReflectsOffWall) {
    Sandbox s;
    s.wall({3, 0, 0});
    GameObject& shell = s.ball("Shell", {0, 0, 0}, 0.1f, 0.2f, false);
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1.0f;
    // Maximum lets the shell's bounciness of 1 decide the result, whatever lower value the wall
    // has.
    bouncy.bounce_combine = MaterialCombine::Maximum;
    shell.get_component<Collider>()->set_physics_material(bouncy);
    RigidBody& rb = *shell.get_component<RigidBody>();
    rb.set_velocity({10, 0, 0});
    // Thirty steps at speed 10 cover 6 units, enough to reach the wall near x = 3 and come well
    // back from it.
    s.step(30);
    EXPECT_NEAR(rb.velocity().x, -10.0f, 0.5f);
    EXPECT_LT(shell.transform().position().x, 2.0f);

    // The same shell without bounce stops dead at the wall.
    Sandbox d;
    d.wall({3, 0, 0});
    RigidBody& dull = *d.ball("Shell", {0, 0, 0}, 0.1f, 0.2f, false).get_component<RigidBody>();
    dull.set_velocity({10, 0, 0});
    d.step(30);
    EXPECT_NEAR(dull.velocity().x, 0.0f, 0.2f);
}

TEST(Bodies, SmallFastShellDoesNotPassThroughThinWall) {
    for (bool continuous : {true, false}) {
        Sandbox s;
        s.wall({4.4f, 0, 0}, {0.5f, 4, 4});  // faces at 4.15 and 4.65
        GameObject& shell = s.ball("Shell", {0, 0, 0}, 0.05f, 0.1f, false);
        RigidBody& rb = *shell.get_component<RigidBody>();
        rb.set_continuous(continuous);
        // At 40 the shell moves 0.8 per step. With radius 0.05 it spans 3.95 to 4.05 before the
        // jump and 4.75 to 4.85 after it, so neither position touches the wall and an overlap test
        // at the end of a step finds nothing.
        rb.set_velocity({40, 0, 0});
        s.step(25);
        // Without the swept test the shell jumps from 4.0 to 4.8, past the wall.
        if (continuous)
            EXPECT_LT(shell.transform().position().x, 4.15f);
        else
            EXPECT_GT(shell.transform().position().x, 4.65f);
    }
}

TEST(Bodies, StackAndRestingBodiesStayPutAndFallAsleep) {
    Sandbox s;
    s.floor();
    std::vector<GameObject*> stack;
    for (int i = 0; i < 5; ++i) {
        // Unit boxes with centres at 0.5, 1.5 and so on start exactly face to face, so any later
        // movement comes from the solver and not from a drop.
        GameObject& b = s.box("Crate" + std::to_string(i), {0, 0.5f + i, 0}, {1, 1, 1});
        s.body(b, 1.0f);
        stack.push_back(&b);
    }
    GameObject& tank = s.box("Tank", {4, 0.5f, 0}, {2, 1, 3});
    s.body(tank, 10.0f);
    GameObject& barrel = s.world.create("Barrel");
    barrel.transform().set_position({-4, 1, 0});
    barrel.add_component<CapsuleCollider>();
    s.body(barrel, 2.0f);
    s.step(500);  // 10 s
    // The tolerances bound both sideways drift and sinking over the whole run. Sleep is checked as
    // well, because a stack that keeps jittering within the tolerances would never come to rest.
    for (int i = 0; i < 5; ++i) {
        glm::vec3 p = stack[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(p.x, 0.0f, 0.02f);
        EXPECT_NEAR(p.y, 0.5f + i, 0.03f);
        EXPECT_NEAR(p.z, 0.0f, 0.02f);
        EXPECT_TRUE(stack[static_cast<std::size_t>(i)]->get_component<RigidBody>()->is_sleeping())
            << i;
    }
    EXPECT_NEAR(tank.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(barrel.transform().position().y, 1.0f, 0.03f);
}

TEST(Bodies, VelocityWriteHoldsRotationMoveAppliesInNextStepAndSleepStops) {
    Sandbox s;
    GameObject& m = s.ball("Missile", {0, 0, 0}, 0.2f, 1, false);
    RigidBody& rb = *m.get_component<RigidBody>();
    rb.set_velocity({0, 0, 5});
    glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    rb.move_rotation(turn);
    EXPECT_EQ(m.transform().rotation(), glm::quat(1, 0, 0, 0));  // not before the step
    s.step();
    // For unit quaternions a dot product of 1 means the same rotation. The move is carried out by
    // the step, and the velocity set before it still acts: 5 * 0.02 = 0.1 along z.
    EXPECT_NEAR(glm::dot(m.transform().rotation(), turn), 1.0f, 1e-5f);
    EXPECT_NEAR(m.transform().position().z, 0.1f, 1e-5f);

    rb.sleep();
    EXPECT_TRUE(rb.is_sleeping());
    s.step(5);
    // Five steps awake at speed 5 would have brought the missile to 0.6.
    EXPECT_NEAR(m.transform().position().z, 0.1f, 1e-5f);
    rb.set_velocity({0, 0, 5});  // a write wakes it
    EXPECT_FALSE(rb.is_sleeping());
    s.step();
    EXPECT_NEAR(m.transform().position().z, 0.2f, 1e-5f);
}

TEST(Bodies, GameCodeMovesBodiesAndStaticCollidersBetweenSteps) {
    Sandbox s;
    GameObject& wall = s.wall({10, 0, 0});
    GameObject& shell = s.ball("Shell", {0, 0, 0}, 0.2f, 1, false);
    RigidBody& rb = *shell.get_component<RigidBody>();
    rb.set_velocity({5, 0, 0});
    s.step();
    shell.transform().set_position({0, 3, 0});  // a teleport keeps the velocity
    // The wall has no body, yet its collider must follow the transform. If physics kept it at x =
    // 10, the shell would fly on freely.
    wall.transform().set_position({2, 3, 0});
    s.step();
    // The teleport put x back to 0 and one step adds 0.1. A body that ignored the write would be
    // at 0.2.
    EXPECT_NEAR(shell.transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(shell.transform().position().y, 3.0f, 1e-4f);
    // Fifty steps at speed 5 would carry the shell 5 units, to 5.1, so a position below 1.8 can
    // only come from the wall's new place.
    s.step(50);
    EXPECT_LT(shell.transform().position().x, 1.8f);  // stopped by the moved wall
}

TEST(Bodies, SameInputsGiveSameResults) {
    // Builds the whole scene anew and returns the final positions as plain floats in creation
    // order, since the bodies do not outlive the sandbox. The balls fall and drift towards the
    // wall, so contacts are part of what must repeat.
    auto run = [] {
        Sandbox s;
        s.floor();
        s.wall({3, 2, 0});
        std::vector<RigidBody*> bodies;
        for (int i = 0; i < 12; ++i) {
            GameObject& b = s.ball("B" + std::to_string(i), {0.3f * i, 2.0f + i, 0.1f * i}, 0.3f);
            bodies.push_back(b.get_component<RigidBody>());
            bodies.back()->set_velocity({2, 0, 0.5f});
        }
        s.step(150);
        std::vector<float> out;
        for (RigidBody* rb : bodies) {
            glm::vec3 p = rb->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // The comparison is exact on purpose: a tolerance would hide small differences that grow over
    // a longer run.
    EXPECT_EQ(run(), run());
}

TEST(Bodies, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    Sandbox s;
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    RigidBody& falling = *s.ball("Falling", {0, 0, 0}, 0.2f).get_component<RigidBody>();
    RigidBody& floating = *s.ball("Floating", {5, 0, 0}, 0.2f, 1, false).get_component<RigidBody>();
    Physics::set_gravity({0, 0, -5});
    s.step(10);
    // Ten steps of 0.02 s at 5 give a speed of 1 along -z. The y speed stays 0 because the new
    // gravity replaces the old one before the first step.
    EXPECT_NEAR(falling.velocity().z, -1.0f, 1e-4f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-4f);
    EXPECT_EQ(floating.velocity(), glm::vec3(0.0f));
    floating.set_use_gravity(true);
    s.step(10);
    // Gravity acts on this body only during the second ten steps, so the speed is -1 and not -2.
    EXPECT_NEAR(floating.velocity().z, -1.0f, 1e-4f);
}

TEST(Bodies, BadValuesAreRefusedWithALineNamingTheObject) {
    Sandbox s;
    GameObject& o = s.ball("Shell", {0, 0, 0}, 0.2f, 2.0f);
    RigidBody& rb = *o.get_component<RigidBody>();
    Log::set_capture(true);
    Log::clear_captured();
    // A refused setter leaves the previous value in place, so the checks below expect the mass of
    // 2 given at creation and the untouched drag and velocity. A NaN that got in would spread
    // through all later positions.
    rb.set_mass(0.0f);
    rb.set_drag(-1.0f);
    rb.set_velocity({NAN, 0, 0});
    o.add_component<CapsuleCollider>().set_direction(3);
    std::string lines = Log::captured();
    Log::set_capture(false);
    EXPECT_EQ(rb.mass(), 2.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    EXPECT_NE(lines.find("RigidBody on \"Shell\": mass 0 is not above 0"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("drag -1"), std::string::npos);
    EXPECT_NE(lines.find("velocity is not finite"), std::string::npos);
    EXPECT_NE(lines.find("CapsuleCollider on \"Shell\": direction 3"), std::string::npos);
}
